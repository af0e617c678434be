// SPDX-License-Identifier: MIT
// Fuzzer: the screen-list reader over any file. Input: the bytes of the file. Whatever they
// are, the reader refuses them with one line or reads them whole, each screen with the rows of
// its mode; and the screens it read, written again, read back the same.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/session/screen_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  enterEmptyFolder();
  writeFile("s.screens", std::string_view(reinterpret_cast<const char*>(data), size));
  ScreenListReader reader;
  std::string error;
  if (!reader.open("s.screens", error)) {
    check(!error.empty() && error.find('\n') == std::string::npos, "a refusal in one line");
    return 0;
  }
  std::string written = screenListHeader();
  std::optional<ScreenShot> previous;
  std::uint64_t count = 0;
  while (reader.next(error)) {
    const ScreenShot& s = reader.current();
    const auto rows = static_cast<std::size_t>(modeInfo(s.mode).rows);
    check(s.rows.size() == rows && s.colours.size() == rows, "the rows of the screen's mode");
    written += screenListEntry(s, previous ? &*previous : nullptr);
    previous = s;
    ++count;
  }
  check(error.find('\n') == std::string::npos, "a refusal in one line");
  std::uint64_t again = 0;
  std::string againError;
  check(reader.rewind(againError), "a list read once reads again");
  reader.checkToTheEnd(again, againError);
  check(again == count && againError == error, "the same list read twice");
  if (!error.empty()) return 0;
  // Written again, the screens read back one for one.
  writeFile("w.screens", written);
  ScreenListReader rewritten;
  check(rewritten.open("w.screens", error), "a written list opens");
  check(reader.rewind(error), "the list reads again");
  for (std::uint64_t i = 0; i < count; ++i) {
    check(reader.next(error) && rewritten.next(error), "as many screens");
    check(reader.current() == rewritten.current(), "each screen reads back as written");
  }
  check(!rewritten.next(error) && error.empty(), "no more screens");
  return 0;
}
