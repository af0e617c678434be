// SPDX-License-Identifier: MIT
// Fuzzer: the recording reader over any file. Input: the bytes of the file. Whatever they are,
// the reader refuses them with one line or reads them whole; what it gives is within its
// bounds, and read again from the start it gives the same keys.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/session/session_file.h"

namespace {

struct Keys {
  std::vector<RecordedKey> keys;
  std::string error;
};

Keys readKeys(RecordingReader& reader) {
  Keys out;
  for (RecordedKey key; reader.next(key, out.error);) {
    check(key.poll <= kMaxPolls && key.msAfter <= kMaxKeyMs, "a key within the bounds");
    check(out.keys.empty() || out.keys.back().poll < key.poll, "poll counts that grow");
    check(key.key.isBreak || key.key.text.size() == 1 ||
              (key.key.text.size() == 2 && key.key.text[0] == '\0'),
          "a key of the PC");
    out.keys.push_back(key);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  enterEmptyFolder();
  writeFile("r.bzr", std::string_view(reinterpret_cast<const char*>(data), size));
  RecordingReader reader;
  std::string error;
  if (!reader.open("r.bzr", error)) {
    check(!error.empty() && error.find('\n') == std::string::npos, "a refusal in one line");
    return 0;
  }
  check(error.empty(), "an open header has no fault");
  const Keys first = readKeys(reader);
  check(first.error.find('\n') == std::string::npos, "a refusal in one line");
  check(reader.rewind(error), "a recording read once reads again");
  const Keys again = readKeys(reader);
  check(again.error == first.error && again.keys.size() == first.keys.size(),
        "the same recording read twice");
  // A recording read whole is written back as it was read, key for key.
  if (first.error.empty()) {
    std::string written = sessionHeader(reader.header().program, reader.header().clock);
    for (const RecordedKey& key : first.keys) written += sessionKeyLine(key);
    writeFile("w.bzr", written);
    RecordingReader rewritten;
    check(rewritten.open("w.bzr", error), "a written recording opens");
    const Keys back = readKeys(rewritten);
    check(back.error.empty() && back.keys.size() == first.keys.size(), "it reads back whole");
    for (std::size_t i = 0; i < back.keys.size(); ++i)
      check(back.keys[i].poll == first.keys[i].poll &&
                back.keys[i].key.text == first.keys[i].key.text &&
                back.keys[i].msAfter == first.keys[i].msAfter,
            "each key reads back as written");
  }
  return 0;
}
