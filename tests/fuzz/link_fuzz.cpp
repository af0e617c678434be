// SPDX-License-Identifier: MIT
// Fuzzer: a save carried in a link, read for --continue --from. Input: the text after "#save=".
// The link is refused with one line, or its bytes are those the link was written from (a link
// written from them again is the same link) and pass every check of a save to continue, on the
// game's own map.
#include <cstddef>
#include <cstdint>
#include <string>

#include "explore/continue_game.h"
#include "fuzz_support.h"
#include "platform/files/save_link.h"
#include "record/run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string digits(reinterpret_cast<const char*>(data), size);
  const std::string link = "https://bztrd.example.org/" + std::string(kSaveFragment) + digits;
  enterEmptyFolder();
  FuzzHost host({});
  Run::start(host, {{BZTRD_DATA_DIR, "."}});
  std::string bytes;
  GameState saved;
  const std::string refusal = readSaveFrom(link, bytes, saved);
  check(refusal.find('\n') == std::string::npos, "a refusal is one line");
  if (!refusal.empty()) {
    check(refusal.starts_with("cannot continue the saved game in the link: "),
          "a refusal names the link");
    return 0;
  }
  check(saveLink("https://bztrd.example.org/", bytes) == link, "the link is the save's one link");
  check(bytes.size() <= 1024, "a save is no longer than any save");
  return 0;
}
