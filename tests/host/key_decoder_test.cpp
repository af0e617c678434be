// The key decoder: whole, partial and unknown sequences, characters, and the lone Escape.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/terminal/key_decoder.h"

namespace {

std::string shown(const std::string& bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

struct KeyCase {
  const char* bytes;
  std::string key;
};

TEST(KeyDecoder, WholeSequencesGiveTheirKeys) {
  const std::string ctrlEnd = keys::kCtrlEnd;
  const std::vector<KeyCase> cases = {
      // Characters as typed, and the control keys the game knows.
      {"a", "a"}, {"Z", "Z"}, {"7", "7"}, {" ", " "}, {"~", "~"},
      {"\r", "\r"}, {"\n", "\r"}, {"\x7f", "\b"}, {"\b", "\b"}, {"\t", "\t"},
      {"\x01", "\x01"}, {"\x1a", "\x1a"},
      // Cursor keys in normal and application mode, and with modifiers.
      {"\x1b[A", keys::kUp}, {"\x1b[B", keys::kDown}, {"\x1b[C", keys::kRight}, {"\x1b[D", keys::kLeft},
      {"\x1bOA", keys::kUp}, {"\x1bOB", keys::kDown}, {"\x1bOC", keys::kRight}, {"\x1bOD", keys::kLeft},
      {"\x1b[1;5C", keys::kCtrlRight}, {"\x1b[1;5D", keys::kCtrlLeft}, {"\x1b[5C", keys::kCtrlRight},
      {"\x1bO5D", keys::kCtrlLeft}, {"\x1b[1;2C", keys::kRight}, {"\x1b[1;3D", keys::kLeft},
      {"\x1b[1;5A", keys::kUp}, {"\x1bOc", keys::kCtrlRight}, {"\x1bOd", keys::kCtrlLeft},
      // Home and End in their forms: xterm, VTE, tmux, screen, rxvt, the Linux console.
      {"\x1b[H", keys::kHome}, {"\x1bOH", keys::kHome}, {"\x1b[1~", keys::kHome}, {"\x1b[7~", keys::kHome},
      {"\x1b[F", keys::kEnd}, {"\x1bOF", keys::kEnd}, {"\x1b[4~", keys::kEnd}, {"\x1b[8~", keys::kEnd},
      {"\x1b[1;5F", ctrlEnd}, {"\x1b[4;5~", ctrlEnd}, {"\x1b[8^", ctrlEnd}, {"\x1b[4^", ctrlEnd},
      {"\x1b[2~", keys::kInsert}, {"\x1b[3~", keys::kDelete}, {"\x1b[5~", keys::kPageUp}, {"\x1b[6~", keys::kPageDown},
      {"\x1b[3;5~", keys::kDelete}, {"\x1b[2$", keys::kInsert},
      // Function keys.
      {"\x1bOP", keys::function(1)}, {"\x1bOQ", keys::function(2)}, {"\x1bOR", keys::function(3)},
      {"\x1bOS", keys::function(4)}, {"\x1b[11~", keys::function(1)}, {"\x1b[14~", keys::function(4)},
      {"\x1b[15~", keys::function(5)}, {"\x1b[17~", keys::function(6)}, {"\x1b[21~", keys::function(10)},
      {"\x1b[23~", keys::function(11)}, {"\x1b[24~", keys::function(12)},
      {"\x1b[[A", keys::function(1)}, {"\x1b[[E", keys::function(5)},
      // The keypad in application mode gives what its keys say.
      {"\x1bOp", "0"}, {"\x1bOq", "1"}, {"\x1bOr", "2"}, {"\x1bOt", "4"}, {"\x1bOv", "6"}, {"\x1bOx", "8"},
      {"\x1bOy", "9"}, {"\x1bOM", "\r"}, {"\x1bOk", "+"}, {"\x1bOm", "-"}, {"\x1bOj", "*"}, {"\x1bOo", "/"},
      {"\x1bOn", "."},
      // UTF-8 characters that code page 437 has.
      {"\xC3\xA9", "\x82"}, {"\xC3\x9C", "\x9A"}, {"\xE2\x96\x91", "\xB0"}, {"\xCF\x80", "\xE3"},
      {"\xC2\xA0", "\xFF"}, {"\xE2\x82\xA7", "\x9E"},
  };
  for (const auto& c : cases) {
    const std::string bytes = c.bytes;
    const Decoded d = decodeKey(bytes, false);
    EXPECT_EQ(d.kind, DecodeKind::key) << shown(bytes);
    EXPECT_EQ(d.length, bytes.size()) << shown(bytes);
    EXPECT_EQ(d.key.text, c.key) << shown(bytes);
    EXPECT_FALSE(d.key.isBreak) << shown(bytes);
  }
}

TEST(KeyDecoder, CtrlCIsTheBreakAndTheRestStaysForTheNextKey) {
  const Decoded d = decodeKey("\x03x", false);
  EXPECT_EQ(d.kind, DecodeKind::key);
  EXPECT_EQ(d.length, 1u);
  EXPECT_TRUE(d.key.isBreak);
  EXPECT_EQ(d.key.text, "\x03");
  // One key at a time: the first of several.
  EXPECT_EQ(decodeKey("\x1b[Aab", false).length, 3u);
  EXPECT_EQ(decodeKey("ab", false).length, 1u);
}

TEST(KeyDecoder, UnfinishedSequencesAskForMoreUntilTheWaitRunsOut) {
  // Each of these is the start of a key; once no more bytes come, the Escape stands alone (or a
  // broken character is dropped).
  struct Case {
    const char* bytes;
    DecodeKind atEnd;
    std::size_t length;
  };
  const std::vector<Case> cases = {
      {"\x1b", DecodeKind::key, 1},     {"\x1b[", DecodeKind::key, 1},     {"\x1bO", DecodeKind::key, 1},
      {"\x1b[1", DecodeKind::key, 1},   {"\x1b[1;5", DecodeKind::key, 1},  {"\x1b[[", DecodeKind::key, 1},
      {"\x1b[15", DecodeKind::key, 1},  {"\x1bO5", DecodeKind::key, 1},    {"\xC3", DecodeKind::skip, 1},
      {"\xE2\x96", DecodeKind::skip, 2}, {"\xF0\x9F\x98", DecodeKind::skip, 3},
  };
  for (const auto& c : cases) {
    const std::string bytes = c.bytes;
    EXPECT_EQ(decodeKey(bytes, false).kind, DecodeKind::needMore) << shown(bytes);
    const Decoded d = decodeKey(bytes, true);
    EXPECT_EQ(d.kind, c.atEnd) << shown(bytes);
    EXPECT_EQ(d.length, c.length) << shown(bytes);
    if (c.atEnd == DecodeKind::key) {
      EXPECT_EQ(d.key.text, "\x1b") << shown(bytes);
    }
  }
}

TEST(KeyDecoder, EscapeBeforeAnotherKeyIsAKeyOfItsOwn) {
  for (const std::string bytes : {"\x1bx", "\x1b\x1b", "\x1b\x1b[A", "\x1b\r"}) {
    const Decoded d = decodeKey(bytes, false);
    EXPECT_EQ(d.kind, DecodeKind::key) << shown(bytes);
    EXPECT_EQ(d.length, 1u) << shown(bytes);
    EXPECT_EQ(d.key.text, "\x1b") << shown(bytes);
  }
}

TEST(KeyDecoder, UnknownSequencesAreSkippedWhole) {
  struct Case {
    const char* bytes;
    std::size_t length;
  };
  const std::vector<Case> cases = {
      {"\x1b[I", 3},          // focus in
      {"\x1b[?1;2c", 7},      // a device's answer
      {"\x1b[200~", 6},       // start of a paste
      {"\x1b[1;2P", 6},       // Shift+F1: another key on a PC
      {"\x1b[15;5~", 7},      // Ctrl+F5
      {"\x1b[99~", 5},        // no such key
      {"\x1bOE", 3},          // keypad 5 without Num Lock
      {"\x1b[12;3Rx", 7},     // a cursor report, then a key
      {"\x1b[1\x07", 3},      // broken off by a control byte, which is then a key
      {"\x1b[[Z", 4},
      {"\x80", 1},            // a stray continuation byte
      {"\xC0\x80", 1},        // an overlong form
      {"\xFF", 1},
      {"\xED\xA0\x80", 3},    // a surrogate
      {"\xC3" "a", 1},        // a lead byte without its continuation
      {"\x00", 1},
  };
  for (const auto& c : cases) {
    const std::string bytes(c.bytes, std::char_traits<char>::length(c.bytes) + (c.bytes[0] == '\0'));
    const Decoded d = decodeKey(bytes, false);
    EXPECT_EQ(d.kind, DecodeKind::skip) << shown(bytes);
    EXPECT_EQ(d.length, c.length) << shown(bytes);
  }
  // A sequence that never ends is dropped, not waited for without end.
  const Decoded runaway = decodeKey("\x1b[" + std::string(40, '1'), false);
  EXPECT_EQ(runaway.kind, DecodeKind::skip);
}

TEST(KeyDecoder, CharactersThePcLacksAreRefused) {
  for (const std::string bytes : {"\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC4\x8D", "\xE2\x98\xBA"}) {
    const Decoded d = decodeKey(bytes, false);
    EXPECT_EQ(d.kind, DecodeKind::refused) << shown(bytes);
    EXPECT_EQ(d.length, bytes.size()) << shown(bytes);
  }
}

// The key capabilities of the terminals' own descriptions, read with infocmp.
struct TerminfoKey {
  const char* capability;
  std::string key;
};

std::string unescapeTerminfo(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char n = value[++i];
      out += n == 'E' || n == 'e' ? '\x1b' : n;
    } else if (value[i] == '^' && i + 1 < value.size()) {
      out += static_cast<char>(value[++i] & 0x1F);
    } else {
      out += value[i];
    }
  }
  return out;
}

TEST(KeyDecoder, TerminfoKeysOfTheCommonTerminalsGiveTheirKeys) {
  const std::vector<TerminfoKey> wanted = {
      {"kcuu1", keys::kUp},     {"kcud1", keys::kDown},       {"kcub1", keys::kLeft},
      {"kcuf1", keys::kRight},  {"khome", keys::kHome},       {"kend", keys::kEnd},
      {"kich1", keys::kInsert}, {"kdch1", keys::kDelete},     {"kpp", keys::kPageUp},
      {"knp", keys::kPageDown}, {"kLFT5", keys::kCtrlLeft},   {"kRIT5", keys::kCtrlRight},
      {"kEND5", keys::kCtrlEnd}, {"kent", "\r"},
  };
  int checked = 0;
  for (const char* term : {"xterm-256color", "xterm", "screen", "screen-256color", "tmux-256color", "linux",
                           "rxvt-unicode-256color", "vte-256color"}) {
    const std::string command = std::string("infocmp -1 -x ") + term + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) continue;
    std::string description;
    char buffer[4096];
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) description.append(buffer, n);
    if (description.empty()) continue;
    const auto capability = [&](const std::string& name) -> std::string {
      const std::string needle = "\t" + name + "=";
      const auto at = description.find(needle);
      if (at == std::string::npos) return {};
      const auto start = at + needle.size();
      return unescapeTerminfo(description.substr(start, description.find(",\n", start) - start));
    };
    std::vector<TerminfoKey> all = wanted;
    for (int f = 1; f <= 12; ++f) all.push_back({nullptr, keys::function(f)});
    for (std::size_t i = 0; i < all.size(); ++i) {
      const std::string name = all[i].capability ? all[i].capability : "kf" + std::to_string(i - wanted.size() + 1);
      const std::string bytes = capability(name);
      if (bytes.empty()) continue;
      const Decoded d = decodeKey(bytes, false);
      EXPECT_EQ(d.kind, DecodeKind::key) << term << " " << name << " " << shown(bytes);
      EXPECT_EQ(d.length, bytes.size()) << term << " " << name << " " << shown(bytes);
      EXPECT_EQ(d.key.text, all[i].key) << term << " " << name << " " << shown(bytes);
      ++checked;
    }
  }
  if (checked == 0) GTEST_SKIP() << "no terminal descriptions (infocmp) on this machine";
}

}  // namespace
