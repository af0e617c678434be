// SPDX-License-Identifier: MIT
// The fuzzers' host, scratch folder and checks.
#include "fuzz_support.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// A 0 takes the next byte as its scan code whatever it is, even a 3, so bytes 0, 3, 97 give an
// extended key and then "a", with no break. A 0 at the very end has no partner and becomes a plain
// key of character 0.
std::vector<Key> pcKeys(std::string_view bytes) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0' && i + 1 < bytes.size()) {
      // The braces make a string of two characters; parentheses would read them as a count of 0
      // and a fill character, giving an empty string.
      keys.push_back(Key{std::string{'\0', bytes[++i]}});
    } else if (bytes[i] == '\x03') {
      keys.push_back(keys::breakKey());
    } else {
      keys.push_back(Key{std::string(1, bytes[i])});
    }
  }
  return keys;
}

void FuzzHost::composeFrames(ColourDepth depth, bool resizing) {
  compose_ = true;
  resizing_ = resizing;
  depth_ = depth;
  writer_ = ScreenWriter(depth);
}

void FuzzHost::present(const Display& display) {
  ++frames_;
  if (!compose_) return;
  TermSize size = neededSize(display.mode());
  if (resizing_) {
    writer_.invalidate();
    // The count has already gone up, so the first frame is a small one and the second has the full
    // size.
    if (frames_ % 2 == 1) size = TermSize{80, 24};
  }
  composeScreen(display, depth_, size, screen_);
  check(screen_.cells.size() == static_cast<std::size_t>(screen_.cols * screen_.rows),
        "the frame has all its cells");
  check(!screen_.cursorShown || (screen_.cursorRow >= 0 && screen_.cursorRow < screen_.rows &&
                                 screen_.cursorCol >= 0 && screen_.cursorCol < screen_.cols),
        "the cursor is on the terminal");
  bytes_.clear();
  writer_.update(screen_, bytes_);
}

void FuzzHost::pollInput(Keyboard& keyboard, int) {
  // This throw ends games that would otherwise ask for keys forever; runToItsEnd catches it.
  if (keys_.empty()) throw KeysRanOut{};
  keyboard.push(std::move(keys_.front()));
  keys_.pop_front();
}

void FuzzHost::pause(Keyboard&, int) {}

void enterEmptyFolder() {
  // Kept for the whole run, and removed at its end.
  static const fs::path* folder = [] {
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process id keeps fuzzers running side by side out of each other's folders.
    const auto* made = new fs::path(base / ("bztrd-fuzz-" + std::to_string(::getpid())));
    fs::create_directories(*made);
    // The path is never deleted, so this handler can still read it at exit. It leaves the folder
    // before removing it, and the error codes keep a failure from throwing.
    std::atexit([] {
      std::error_code ec;
      fs::current_path("/", ec);
      fs::remove_all(*folder, ec);
    });
    return made;
  }();
  fs::current_path(*folder);
  for (const auto& entry : fs::directory_iterator(*folder)) fs::remove_all(entry.path());
}

void writeFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void check(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "property does not hold: %.*s\n", static_cast<int>(what.size()),
               what.data());
  // An abort skips the exit handlers, so the scratch folder stays behind with its files.
  std::abort();
}
