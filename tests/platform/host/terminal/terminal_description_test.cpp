// SPDX-License-Identifier: MIT
// Whether a terminal can move the cursor, read from compiled terminfo descriptions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/terminal/terminal_description.h"

namespace {

// Builds small compiled terminfo descriptions byte by byte and checks what is read from them,
// first straight from memory and then through files in a temporary terminfo directory. description
// lays out a whole entry with putShort, and strings supplies its table of string offsets, where
// the cursor address decides the answer. The answer has three values: the cursor moves, it does
// not, or no usable description was found.
void putShort(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// A compiled description with the given names, booleans, numbers (16 or 32 bits) and string
// offsets (-1 for absent).
std::string description(const std::string& names, int bools, int numbers, bool wideNumbers,
                        const std::vector<int>& strings) {
  // The order is fixed by the format: a header of six 16-bit numbers, low byte first, then names,
  // booleans, numbers, string offsets and the string table.
  std::string out;
  // The magic numbers are octal: 0432 is stored as the bytes 1A 01 and means 16-bit numbers, 01036
  // as 1E 02 and means 32-bit ones.
  putShort(out, wideNumbers ? 01036 : 0432);
  // The size of the names includes their closing zero byte.
  putShort(out, static_cast<int>(names.size() + 1));
  putShort(out, bools);
  putShort(out, numbers);
  putShort(out, static_cast<int>(strings.size()));
  // The string table's size: the three bytes of the one string below and its zero byte.
  putShort(out, 4);
  out += names;
  out += '\0';
  out.append(static_cast<std::size_t>(bools), '\1');
  // Numbers must start at an even offset. For "vt|cut short" with 2 booleans, 12 + 13 + 2 = 27
  // bytes get one more.
  if (out.size() % 2) out += '\0';
  out.append(static_cast<std::size_t>(numbers) * (wideNumbers ? 4 : 2), '\x50');
  for (const int offset : strings) putShort(out, offset);
  out += "\x1b[H";
  out += '\0';
  return out;
}

std::vector<int> strings(int count, int cursorAddress) {
  std::vector<int> s(static_cast<std::size_t>(count), -1);
  // The cursor address is string number 10 in terminfo's order, so a table of 10 strings ends just
  // before it and one of 11 has it last.
  if (count > 10) s[10] = cursorAddress;
  return s;
}

TEST(TerminalDescription, CursorAddressTellsWhetherTheCursorMoves) {
  struct Case {
    std::string bytes;
    std::optional<bool> moves;
  };
  // Offset 0 points at the string in the table, -1 means absent and -2 cancelled. The entry cut to
  // 30 bytes ends right after its one number, before any string offset.
  const std::vector<Case> cases = {
      {description("vt|a terminal", 2, 1, false, strings(20, 0)), true},
      {description("vt|odd names, odd booleans", 3, 5, false, strings(11, 0)), true},
      {description("vt|wide numbers", 2, 3, true, strings(30, 0)), true},
      {description("tty|no cursor address", 2, 1, false, strings(20, -1)), false},
      {description("tty|cancelled", 2, 1, false, strings(20, -2)), false},
      {description("tty|too few strings", 2, 1, false, strings(10, 0)), false},
      {"", std::nullopt},
      {"\x1a\x01\x05", std::nullopt},
      {std::string("\x1b\x01") + std::string(20, '\0'), std::nullopt},  // another magic number
      {description("vt|cut short", 2, 1, false, strings(20, 0)).substr(0, 30), std::nullopt},
      {std::string("\x1a\x01\xff\xff") + std::string(20, '\0'), std::nullopt},  // a negative size
  };
  for (const Case& c : cases)
    EXPECT_EQ(describesCursorMoves(c.bytes), c.moves) << testing::PrintToString(c.bytes);
}

TEST(TerminalDescription, TerminalsAreLookedUpWhereTerminfoKeepsThem) {
  // The process number keeps test runs at the same time out of each other's files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bztrd-terminfo-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "v");
  std::filesystem::create_directories(dir / "67");  // the hashed form, by the first letter in hex
  // The stream is a temporary, so the file is written out and closed by the end of the statement,
  // before the lookups read it.
  std::ofstream(dir / "v" / "vt-test") << description("vt-test|moves", 2, 1, false, strings(20, 0));
  std::ofstream(dir / "67" / "glass-test")
      << description("glass-test|does not", 2, 1, false, strings(20, -1));
  const char* old = std::getenv("TERMINFO");
  // Copied because setenv may invalidate the pointer from getenv. After that, old only tells
  // whether the variable was set at all.
  const std::string saved = old ? old : "";
  setenv("TERMINFO", dir.c_str(), 1);
  EXPECT_EQ(terminalMovesCursor("vt-test"), true);
  EXPECT_EQ(terminalMovesCursor("glass-test"), false);
  EXPECT_EQ(terminalMovesCursor("no-such-terminal-here"), std::nullopt);
  EXPECT_EQ(terminalMovesCursor(""), std::nullopt);
  // A name with a slash would be a path rather than an entry's name, and counts as not found.
  EXPECT_EQ(terminalMovesCursor("../v/vt-test"), std::nullopt);
  // "dumb" cannot, described or not.
  EXPECT_EQ(terminalMovesCursor("dumb"), false);
  // Restored before the lookups at the end, which are meant to see the machine's own settings.
  if (old)
    setenv("TERMINFO", saved.c_str(), 1);
  else
    unsetenv("TERMINFO");
  std::filesystem::remove_all(dir);
  // The machine's own descriptions, where it has them.
  if (terminalMovesCursor("xterm").has_value()) {
    EXPECT_EQ(terminalMovesCursor("xterm"), true);
  }
  if (terminalMovesCursor("vt100").has_value()) {
    EXPECT_EQ(terminalMovesCursor("vt100"), true);
  }
}

}  // namespace
