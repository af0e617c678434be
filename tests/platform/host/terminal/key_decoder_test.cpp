// SPDX-License-Identifier: MIT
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

// The PC's codes for Alt with Escape, Backspace and Enter, and Ctrl with Home, Page Up and Page
// Down: character 0 and these scan codes.
std::string scan(int code) { return std::string{'\0', static_cast<char>(code)}; }
const std::string kAltEscape = scan(1);
const std::string kAltBackspace = scan(14);
const std::string kAltEnter = scan(28);
const std::string kCtrlHome = scan(0x77);
const std::string kCtrlPageUp = scan(0x84);
const std::string kCtrlPageDown = scan(0x76);

TEST(KeyDecoder, WholeSequencesGiveTheirKeys) {
  const std::string ctrlEnd = keys::kCtrlEnd;
  const std::vector<KeyCase> cases = {
      // Characters as typed, and the control keys the game knows.
      {"a", "a"},
      {"Z", "Z"},
      {"7", "7"},
      {" ", " "},
      {"~", "~"},
      {"\r", "\r"},
      {"\n", "\r"},
      {"\x7f", "\b"},
      {"\b", "\b"},
      {"\t", "\t"},
      {"\x01", "\x01"},
      {"\x1a", "\x1a"},
      // Cursor keys in normal and application mode, and with modifiers.
      {"\x1b[A", keys::kUp},
      {"\x1b[B", keys::kDown},
      {"\x1b[C", keys::kRight},
      {"\x1b[D", keys::kLeft},
      {"\x1bOA", keys::kUp},
      {"\x1bOB", keys::kDown},
      {"\x1bOC", keys::kRight},
      {"\x1bOD", keys::kLeft},
      {"\x1b[1;5C", keys::kCtrlRight},
      {"\x1b[1;5D", keys::kCtrlLeft},
      {"\x1b[5C", keys::kCtrlRight},
      {"\x1bO5D", keys::kCtrlLeft},
      {"\x1b[1;2C", keys::kRight},
      {"\x1b[1;3D", keys::kLeft},
      {"\x1b[1;5A", keys::kUp},
      {"\x1bOc", keys::kCtrlRight},
      {"\x1bOd", keys::kCtrlLeft},
      // Home and End in their forms: xterm, VTE, tmux, screen, rxvt, the Linux console.
      {"\x1b[H", keys::kHome},
      {"\x1bOH", keys::kHome},
      {"\x1b[1~", keys::kHome},
      {"\x1b[7~", keys::kHome},
      {"\x1b[F", keys::kEnd},
      {"\x1bOF", keys::kEnd},
      {"\x1b[4~", keys::kEnd},
      {"\x1b[8~", keys::kEnd},
      {"\x1b[1;5F", ctrlEnd},
      {"\x1b[4;5~", ctrlEnd},
      {"\x1b[8^", ctrlEnd},
      {"\x1b[4^", ctrlEnd},
      {"\x1b[2~", keys::kInsert},
      {"\x1b[3~", keys::kDelete},
      {"\x1b[5~", keys::kPageUp},
      {"\x1b[6~", keys::kPageDown},
      {"\x1b[3;5~", keys::kDelete},
      {"\x1b[2$", keys::kInsert},
      // Ctrl with Home, Page Up and Page Down: the PC's codes, as the window gives them.
      {"\x1b[1;5H", kCtrlHome},
      {"\x1b[7^", kCtrlHome},
      {"\x1b[5;5~", kCtrlPageUp},
      {"\x1b[6^", kCtrlPageDown},
      // Shift+Tab.
      {"\x1b[Z", scan(15)},
      // Alt with Enter and Backspace: Escape and the key at once.
      {"\x1b\r", kAltEnter},
      {"\x1b\n", kAltEnter},
      {"\x1b\x7f", kAltBackspace},
      {"\x1b\b", kAltBackspace},
      // Function keys.
      {"\x1bOP", keys::function(1)},
      {"\x1bOQ", keys::function(2)},
      {"\x1bOR", keys::function(3)},
      {"\x1bOS", keys::function(4)},
      {"\x1b[11~", keys::function(1)},
      {"\x1b[14~", keys::function(4)},
      {"\x1b[15~", keys::function(5)},
      {"\x1b[17~", keys::function(6)},
      {"\x1b[21~", keys::function(10)},
      {"\x1b[23~", keys::function(11)},
      {"\x1b[24~", keys::function(12)},
      {"\x1b[[A", keys::function(1)},
      {"\x1b[[E", keys::function(5)},
      // The keypad in application mode gives what its keys say.
      {"\x1bOp", "0"},
      {"\x1bOq", "1"},
      {"\x1bOr", "2"},
      {"\x1bOt", "4"},
      {"\x1bOv", "6"},
      {"\x1bOx", "8"},
      {"\x1bOy", "9"},
      {"\x1bOM", "\r"},
      {"\x1bOk", "+"},
      {"\x1bOm", "-"},
      {"\x1bOj", "*"},
      {"\x1bOo", "/"},
      {"\x1bOn", "."},
      // UTF-8 characters that code page 437 has.
      {"\xC3\xA9", "\x82"},
      {"\xC3\x9C", "\x9A"},
      {"\xE2\x96\x91", "\xB0"},
      {"\xCF\x80", "\xE3"},
      {"\xC2\xA0", "\xFF"},
      {"\xE2\x82\xA7", "\x9E"},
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
  // Each of these is the start of a key; once no more bytes come, the Escape stands alone, an
  // Escape with one printable byte is Alt with that key, and a longer sequence broken off (or a
  // broken character) is dropped.
  struct Case {
    const char* bytes;
    DecodeKind atEnd;
    std::size_t length;
    std::string key;
  };
  const std::vector<Case> cases = {
      {"\x1b", DecodeKind::key, 1, "\x1b"},
      // Escape twice, nothing after: Alt with Escape.
      {"\x1b\x1b", DecodeKind::key, 2, kAltEscape},
      // Escape before a sequence broken off after its letter: the Escape key, then Alt with the
      // letter; neither Escape is lost.
      {"\x1b\x1b[", DecodeKind::key, 1, "\x1b"},
      {"\x1b\x1bO", DecodeKind::key, 1, "\x1b"},
      {"\x1b\x1b]", DecodeKind::key, 1, "\x1b"},
      {"\x1b\x1bP", DecodeKind::key, 1, "\x1b"},
      {"\x1b[", DecodeKind::key, 2, keys::alt('[')},
      {"\x1bO", DecodeKind::key, 2, keys::alt('O')},
      {"\x1b]", DecodeKind::key, 2, keys::alt(']')},
      {"\x1bP", DecodeKind::key, 2, keys::alt('P')},
      {"\x1b_", DecodeKind::key, 2, keys::alt('_')},
      {"\x1b^", DecodeKind::key, 2, keys::alt('^')},
      {"\x1bX", DecodeKind::key, 2, keys::alt('X')},
      // A string with no ending: its letter was Alt's, and what follows was typed.
      {"\x1b]0;ti", DecodeKind::key, 2, keys::alt(']')},
      // A string whose ending was cut after its Escape.
      {"\x1b]0;ti\x1b", DecodeKind::skip, 7, ""},
      {"\x1b[1", DecodeKind::skip, 3, ""},
      {"\x1b[1;5", DecodeKind::skip, 5, ""},
      {"\x1b[[", DecodeKind::skip, 3, ""},
      {"\x1b[15", DecodeKind::skip, 4, ""},
      {"\x1bO5", DecodeKind::skip, 3, ""},
      {"\x1b[M !", DecodeKind::skip, 5, ""},
      // A mode report cut at its '$' is no Shift ending of rxvt's.
      {"\x1b[?2004;1$", DecodeKind::skip, 10, ""},
      {"\x1b[4;2$", DecodeKind::skip, 6, ""},
      {"\x1b[?62;4", DecodeKind::skip, 7, ""},
      {"\x1b\x1b[1", DecodeKind::key, 1, "\x1b"},
      {"\xC3", DecodeKind::skip, 1, ""},
      {"\xE2\x96", DecodeKind::skip, 2, ""},
      {"\xF0\x9F\x98", DecodeKind::skip, 3, ""},
  };
  for (const auto& c : cases) {
    const std::string bytes = c.bytes;
    EXPECT_EQ(decodeKey(bytes, false).kind, DecodeKind::needMore) << shown(bytes);
    const Decoded d = decodeKey(bytes, true);
    EXPECT_EQ(d.kind, c.atEnd) << shown(bytes);
    EXPECT_EQ(d.length, c.length) << shown(bytes);
    EXPECT_EQ(shown(d.key.text), shown(c.key)) << shown(bytes);
  }
}

TEST(KeyDecoder, EscapeBeforeAnotherKeyIsAltWithItOrAKeyOfItsOwn) {
  struct Case {
    const char* bytes;
    std::size_t length;
    std::string key;
  };
  const std::vector<Case> cases = {
      // Escape twice, then what begins no sequence: Alt with Escape, then that.
      {"\x1b\x1bx", 2, kAltEscape},
      {"\x1b\x1b\x1b", 2, kAltEscape},
      {"\x1b\x1b\r", 2, kAltEscape},
      // Before another control key or a character beyond ASCII: the Escape key alone.
      {"\x1b\t", 1, "\x1b"},
      {"\x1b\x01", 1, "\x1b"},
      {"\x1b\xC3\xA9", 1, "\x1b"},
      // Before a sequence or a string that gives no key: the Escape key, and the sequence after
      // it is dropped on its own.
      {"\x1b\x1b[I", 1, "\x1b"},
      {"\x1b\x1b[?1;2c", 1, "\x1b"},
      {"\x1b\x1b]0;t\x07", 1, "\x1b"},
      {"\x1b\x1b_Gi=1;OK\x1b\\", 1, "\x1b"},
  };
  for (const Case& c : cases) {
    const std::string bytes = c.bytes;
    const Decoded d = decodeKey(bytes, false);
    EXPECT_EQ(d.kind, DecodeKind::key) << shown(bytes);
    EXPECT_EQ(d.length, c.length) << shown(bytes);
    EXPECT_EQ(shown(d.key.text), shown(c.key)) << shown(bytes);
  }
}

// The PC's code of Alt with each key: character 0 and these scan codes.
TEST(KeyDecoder, EscapeWithAPrintableByteIsAltWithThatKey) {
  struct Case {
    char typed;
    int scan;
  };
  std::vector<Case> cases;
  const auto row = [&](const char* letters, int first) {
    for (int i = 0; letters[i]; ++i) {
      cases.push_back({letters[i], first + i});
      cases.push_back(
          {static_cast<char>(letters[i] - 'a' + 'A'), first + i});  // Shift changes nothing
    }
  };
  row("qwertyuiop", 16);
  row("asdfghjkl", 30);
  row("zxcvbnm", 44);
  const char* digits = "1234567890";
  const char* shiftedDigits = "!@#$%^&*()";
  for (int i = 0; i < 10; ++i) {
    cases.push_back({digits[i], 120 + i});
    cases.push_back({shiftedDigits[i], 120 + i});
  }
  const std::vector<Case> others = {
      {'-', 130}, {'_', 130}, {'=', 131}, {'+', 131}, {'[', 26}, {'{', 26}, {']', 27},  {'}', 27},
      {';', 39},  {':', 39},  {'\'', 40}, {'"', 40},  {'`', 41}, {'~', 41}, {'\\', 43}, {'|', 43},
      {',', 51},  {'<', 51},  {'.', 52},  {'>', 52},  {'/', 53}, {'?', 53}, {' ', 57}};
  cases.insert(cases.end(), others.begin(), others.end());
  for (const Case& c : cases) {
    const std::string bytes = std::string("\x1b") + c.typed;
    // The strings' letters and the sequences' brackets wait to see whether more follows.
    const bool waits = std::string_view("[O]P_^X").find(c.typed) != std::string_view::npos;
    const Decoded d = decodeKey(bytes, waits);
    EXPECT_EQ(d.kind, DecodeKind::key) << shown(bytes);
    EXPECT_EQ(d.length, 2u) << shown(bytes);
    EXPECT_EQ(shown(d.key.text), shown(std::string{'\0', static_cast<char>(c.scan)}))
        << shown(bytes);
    if (!waits) {
      EXPECT_EQ(shown(decodeKey(bytes + "x", false).key.text), shown(d.key.text)) << shown(bytes);
    }
  }
  // Every printable byte is covered, each giving a key with no character that no screen of the
  // game acts on: not Escape, not a digit, not a key of the line editor.
  const std::string editorKeys = "HPKMGOIQRSstu";
  for (char c = 0x20; c < 0x7F; ++c) {
    const std::string key = keys::alt(c);
    ASSERT_EQ(key.size(), 2u) << c;
    EXPECT_EQ(key[0], '\0') << c;
    EXPECT_NE(key[1], '\0') << c;
    EXPECT_EQ(editorKeys.find(key[1]), std::string::npos) << c;
  }
}

TEST(KeyDecoder, FunctionKeysWithShiftCtrlOrAltGiveThePcCodes) {
  struct Case {
    const char* bytes;
    std::string key;
  };
  const std::vector<Case> cases = {
      // xterm: ESC [ 1 ; m P to S for F1 to F4, ESC [ n ; m ~ for the others.
      {"\x1b[1;2P", scan(84)},
      {"\x1b[1;2S", scan(87)},
      {"\x1b[15;2~", scan(88)},
      {"\x1b[21;2~", scan(93)},
      {"\x1b[1;5P", scan(94)},
      {"\x1b[1;5Q", scan(95)},
      {"\x1b[15;5~", scan(98)},
      {"\x1b[21;5~", scan(103)},
      {"\x1b[1;3P", scan(104)},
      {"\x1b[1;3R", scan(106)},
      {"\x1b[17;3~", scan(109)},
      {"\x1b[21;3~", scan(113)},
      {"\x1b[23;2~", scan(135)},
      {"\x1b[24;2~", scan(136)},
      {"\x1b[23;5~", scan(137)},
      {"\x1b[24;5~", scan(138)},
      {"\x1b[23;3~", scan(139)},
      {"\x1b[24;3~", scan(140)},
      // Several held: Alt before Ctrl before Shift, as on the PC; Meta counts as Alt.
      {"\x1b[1;6P", scan(94)},
      {"\x1b[1;4P", scan(104)},
      {"\x1b[1;8P", scan(104)},
      {"\x1b[15;7~", scan(108)},
      {"\x1b[1;9P", scan(104)},
      {"\x1b[24;6~", scan(138)},
      // Older forms: the modifier alone after SS3, and rxvt's endings ^ (Ctrl) and $ (Shift).
      {"\x1bO2P", scan(84)},
      {"\x1bO5S", scan(97)},
      {"\x1bO3Q", scan(105)},
      {"\x1b[11^", scan(94)},
      {"\x1b[21^", scan(103)},
      {"\x1b[23$", scan(135)},
      {"\x1b[24^", scan(138)},
      // rxvt and the Linux console: Shift+F3 to Shift+F10 after F12's numbers.
      {"\x1b[25~", scan(86)},
      {"\x1b[26~", scan(87)},
      {"\x1b[28~", scan(88)},
      {"\x1b[29~", scan(89)},
      {"\x1b[31~", scan(90)},
      {"\x1b[34~", scan(93)},
      {"\x1b[25^", scan(96)},
      // Alt sent as an Escape before the key's own sequence.
      {"\x1b\x1bOP", scan(104)},
      {"\x1b\x1b[11~", scan(104)},
      {"\x1b\x1b[21~", scan(113)},
      {"\x1b\x1b[24~", scan(140)},
      {"\x1b\x1b[[B", scan(105)},
      // The same for other keys gives the key.
      {"\x1b\x1b[A", keys::kUp},
      {"\x1b\x1bOD", keys::kLeft},
  };
  for (const auto& c : cases) {
    const std::string bytes = c.bytes;
    const Decoded d = decodeKey(bytes, false);
    EXPECT_EQ(d.kind, DecodeKind::key) << shown(bytes);
    EXPECT_EQ(d.length, bytes.size()) << shown(bytes);
    EXPECT_EQ(shown(d.key.text), shown(c.key)) << shown(bytes);
  }
  // The codes by their rule, F1 to F12 in each state.
  for (int n = 1; n <= 12; ++n) {
    const int plain = n <= 10 ? 58 + n : 122 + n;
    EXPECT_EQ(keys::function(n), scan(plain)) << n;
    EXPECT_EQ(keys::function(n, keys::Held::shift), scan(n <= 10 ? 83 + n : 124 + n)) << n;
    EXPECT_EQ(keys::function(n, keys::Held::ctrl), scan(n <= 10 ? 93 + n : 126 + n)) << n;
    EXPECT_EQ(keys::function(n, keys::Held::alt), scan(n <= 10 ? 103 + n : 128 + n)) << n;
  }
}

TEST(KeyDecoder, UnknownSequencesAreSkippedWhole) {
  struct Case {
    const char* bytes;
    std::size_t length;
  };
  const std::vector<Case> cases = {
      {"\x1b[I", 3},       // focus in
      {"\x1b[?1;2c", 7},   // a device's answer
      {"\x1b[200~", 6},    // start of a paste
      {"\x1b[99~", 5},     // no such key
      {"\x1bOE", 3},       // keypad 5 without Num Lock
      {"\x1b[12;3Rx", 7},  // a cursor report, then a key
      {"\x1b[1\x07", 3},   // broken off by a control byte, which is then a key
      {"\x1b[[Z", 4},
      // Numbers too big for any key: 2^32 + 11 would wrap round to F1's 11.
      {"\x1b[4294967307~", 13},
      {"\x1b[99999999999999999999~", 23},
      {"\x1b[2;1$\r", 6},  // a mode report broken off by a control byte, which is then a key
      {"\x1b[1 ~", 5},     // an intermediate byte: no key has one
      {"\x80", 1},         // a stray continuation byte
      {"\xC0\x80", 1},     // overlong forms, here of NUL and of the letter A in 2, 3 and 4 bytes
      {"\xC1\x81", 1},
      {"\xE0\x81\x81", 3},
      {"\xF0\x80\x81\x81", 4},
      {"\xE0\x9F\xBF", 3},  // the last character of 2 bytes, in 3
      {"\xF0\x8F\xBF\xBF", 4},
      {"\xF4\x90\x80\x80", 4},  // beyond the last character
      {"\xFF", 1},
      {"\xED\xA0\x80", 3},  // a surrogate
      {"\xC3"
       "a",
       1},  // a lead byte without its continuation
      {"\x00", 1},
  };
  for (const auto& c : cases) {
    const std::string bytes(c.bytes,
                            std::char_traits<char>::length(c.bytes) + (c.bytes[0] == '\0'));
    const Decoded d = decodeKey(bytes, false);
    EXPECT_EQ(d.kind, DecodeKind::skip) << shown(bytes);
    EXPECT_EQ(d.length, c.length) << shown(bytes);
  }
  // A long sequence is dropped whole, its final byte included; one longer than a string is kept
  // is dropped as far as it has come, and the skip says that it goes on.
  const Decoded longOne = decodeKey("\x1b[" + std::string(40, '1') + "mx", false);
  EXPECT_EQ(longOne.kind, DecodeKind::skip);
  EXPECT_EQ(longOne.length, 43u);
  EXPECT_EQ(decodeKey("\x1b[" + std::string(40, '1'), false).kind, DecodeKind::needMore);
  for (const std::string introducer : {"\x1b[", "\x1bO"}) {
    const Decoded runaway = decodeKey(introducer + std::string(5000, '1') + "mx", false);
    EXPECT_EQ(runaway.kind, DecodeKind::skip);
    EXPECT_EQ(runaway.length, 5002u);
    EXPECT_EQ(runaway.goesOn, Dropping::sequence);
  }
}

// What terminals send that is no key: strings, reports and markers, each dropped whole before
// the key that follows it.
const std::vector<std::string>& foreignSequences() {
  static const std::vector<std::string> sequences = {
      "\x1b[M !!",           // a mouse report, X10 form
      "\x1b[M\x23\xFF\xC3",  // the same far right and down: any bytes
      "\x1b[M\x1b\x1b\x1b",  // and even Escapes
      "\x1b[<0;12;5M",
      "\x1b[<64;200;100m",  // SGR form
      "\x1b[32;12;5M",      // urxvt form
      "\x1b[I",
      "\x1b[O",  // focus in and out
      "\x1b[200~",
      "\x1b[201~",                            // the markers around a paste
      "\x1b]0;title\x07",                     // OSC ended by BEL
      "\x1b]11;rgb:0000/0000/0000\x1b\\",     // OSC ended by ST
      "\x1b]2;caf\xC3\xA9 \xE2\x82\xAC\x07",  // characters of every kind inside
      "\x1b]0;a\rb\x7f\x1b\\",                // control bytes inside
      "\x1b]0;cancelled\x18",                 // CAN and SUB cancel a string
      "\x1b]0;cancelled\x1a",
      "\x1bP1$r0m\x1b\\",  // DCS
      "\x1bP>|term 1.0\x1b\\",
      "\x1b_Gi=1;OK\x1b\\",          // APC
      "\x1b^private\x1b\\",          // PM
      "\x1bXstart of string\x1b\\",  // SOS
      "\x1b]\x07",
      "\x1bP\x1b\\",  // empty strings
      "\x1b[12;3R",   // a cursor position report, not Alt+F3
      // The terminal's answers to the queries at start: device attributes (4 is sixel), the
      // graphics protocol's reply, the cell and window sizes in pixels and the screen in cells.
      "\x1b[?1;2c",
      // The same as a hostile terminal sends them: negative numbers, 8-bit CSI (one byte or in
      // UTF-8), 8-bit strings (\233 is CSI, \237 APC and \235 OSC, in octal so that a digit
      // may follow).
      "\x1b[6;-16;-8t",
      "\x1b[-1t",
      "\2336;16;8t",
      "\x9b?62;4c",
      "\xc2\x9b?62;4c",
      "\237Gi=31;OK\x1b\\",
      "\xc2\2350;title\x07",
      "\x1b[?62;4;22c",
      "\x1b[?65;1;4;6;9;15;22c",
      "\x1b[>41;380;0c",  // secondary device attributes
      "\x1b_Gi=31;OK\x1b\\",
      "\x1b_Gi=31;EINVAL:bad format\x1b\\",
      "\x1b[6;16;8t",
      "\x1b[4;480;640t",
      "\x1b[8;30;80t",
      "\x1b[0n",                 // status report: all well
      "\x1b[?0u",                // keyboard protocol flags
      "\x1bP>|term(1.0)\x1b\\",  // the terminal's name and version
      // Mode reports, private and standard, in every state.
      "\x1b[?2004;1$y",
      "\x1b[?1049;2$y",
      "\x1b[?2026;0$y",
      "\x1b[?9999;4$y",
      "\x1b[4;2$y",
      "\x1b[20;3$y",
  };
  return sequences;
}

TEST(KeyDecoder, ForeignSequencesAreSkippedWhole) {
  for (const std::string& sequence : foreignSequences()) {
    for (const std::string after : {"x", "\x1b[A", "\x1b"}) {
      const std::string bytes = sequence + after;
      for (const bool complete : {false, true}) {
        const Decoded d = decodeKey(bytes, complete);
        EXPECT_EQ(d.kind, DecodeKind::skip) << shown(bytes);
        EXPECT_EQ(d.length, sequence.size()) << shown(bytes);
      }
    }
    // Every beginning of it waits for the rest.
    for (std::size_t cut = 1; cut < sequence.size(); ++cut)
      EXPECT_EQ(decodeKey(sequence.substr(0, cut), false).kind, DecodeKind::needMore)
          << shown(sequence.substr(0, cut));
  }
  // A string broken off by another sequence ends where that one begins.
  const Decoded broken = decodeKey("\x1b]0;ti\x1b[A", false);
  EXPECT_EQ(broken.kind, DecodeKind::skip);
  EXPECT_EQ(broken.length, 6u);
  // Up to 4096 bytes a string is kept whole while it waits for its ending; past that its first
  // 4096 bytes are dropped, and the skip says that the string goes on.
  const std::string endless = "\x1b]52;c;" + std::string(5000, 'a');
  EXPECT_EQ(decodeKey(endless.substr(0, 4096), false).kind, DecodeKind::needMore);
  for (const std::size_t size : {std::size_t{4097}, endless.size()}) {
    const Decoded cut = decodeKey(endless.substr(0, size), false);
    EXPECT_EQ(cut.kind, DecodeKind::skip) << size;
    EXPECT_EQ(cut.length, 4096u) << size;
    EXPECT_EQ(cut.goesOn, Dropping::string) << size;
  }
  // A whole string or sequence is never said to go on.
  for (const std::string& sequence : foreignSequences())
    EXPECT_EQ(decodeKey(sequence, false).goesOn, Dropping::nothing) << shown(sequence);
}

// The rest of a string or sequence too long to keep: dropped up to its ending, or up to what
// breaks it off, however many bytes each read brings.
TEST(KeyDecoder, TheRestOfALongStringOrSequenceIsDroppedUpToItsEnd) {
  struct Case {
    const char* bytes;
    Dropping what;
    bool complete;
    DecodeKind kind;
    std::size_t length;
    Dropping goesOn;
  };
  constexpr Dropping kString = Dropping::string;
  constexpr Dropping kSequence = Dropping::sequence;
  constexpr Dropping kNothing = Dropping::nothing;
  const std::vector<Case> cases = {
      {"abc\x07x", kString, false, DecodeKind::skip, 4, kNothing},      // ended by BEL
      {"abc\x1b\\x", kString, false, DecodeKind::skip, 5, kNothing},    // by ST
      {"abc\x18x", kString, false, DecodeKind::skip, 4, kNothing},      // cancelled
      {"abc\x1b[A", kString, false, DecodeKind::skip, 3, kNothing},     // broken off
      {"\x1b[A", kString, false, DecodeKind::skip, 0, kNothing},        // at once
      {"ab\rc\xC3\xA9", kString, false, DecodeKind::skip, 6, kString},  // no ending yet
      {"abc", kString, true, DecodeKind::skip, 3, kNothing},            // none will come
      {"abc\x1b", kString, false, DecodeKind::skip, 3, kString},        // ST may follow
      {"\x1b", kString, false, DecodeKind::needMore, 0, kNothing},
      {"abc\x1b", kString, true, DecodeKind::skip, 4, kNothing},
      {"\x1b", kString, true, DecodeKind::skip, 1, kNothing},
      {"1;2;3mx", kSequence, false, DecodeKind::skip, 6, kNothing},  // its final byte
      {"1;2 $yx", kSequence, false, DecodeKind::skip, 6, kNothing},
      {"1;2;3", kSequence, false, DecodeKind::skip, 5, kSequence},
      {"1;2;3", kSequence, true, DecodeKind::skip, 5, kNothing},
      {"12\rx", kSequence, false, DecodeKind::skip, 2, kNothing},  // broken off
      {"\x1b[A", kSequence, false, DecodeKind::skip, 0, kNothing},
  };
  for (const Case& c : cases) {
    const std::string bytes = c.bytes;
    const Decoded d = decodeRest(bytes, c.complete, c.what);
    EXPECT_EQ(d.kind, c.kind) << shown(bytes);
    EXPECT_EQ(d.length, c.length) << shown(bytes);
    EXPECT_EQ(d.goesOn, c.goesOn) << shown(bytes);
  }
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
      {"kcuu1", keys::kUp},       {"kcud1", keys::kDown},
      {"kcub1", keys::kLeft},     {"kcuf1", keys::kRight},
      {"khome", keys::kHome},     {"kend", keys::kEnd},
      {"kich1", keys::kInsert},   {"kdch1", keys::kDelete},
      {"kpp", keys::kPageUp},     {"knp", keys::kPageDown},
      {"kLFT5", keys::kCtrlLeft}, {"kRIT5", keys::kCtrlRight},
      {"kEND5", keys::kCtrlEnd},  {"kent", "\r"},
  };
  int checked = 0;
  for (const char* term : {"xterm-256color", "xterm", "screen", "screen-256color", "tmux-256color",
                           "linux", "rxvt-unicode-256color", "vte-256color"}) {
    const std::string command = std::string("infocmp -1 -x ") + term + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) continue;
    std::string description;
    char buffer[4096];
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe.get()))
      description.append(buffer, n);
    if (description.empty()) continue;
    const auto capability = [&](const std::string& name) -> std::string {
      const std::string needle = "\t" + name + "=";
      const auto at = description.find(needle);
      if (at == std::string::npos) return {};
      const auto start = at + needle.size();
      return unescapeTerminfo(description.substr(start, description.find(",\n", start) - start));
    };
    // The function keys kf1 to kf63. Most terminals count Shift, Ctrl, Ctrl+Shift, Alt and
    // Alt+Shift with F1 to F12 as F13 onwards, 12 at a time; rxvt and the Linux console count
    // Shift+F3 to Shift+F10 as F13 to F20.
    const bool shiftFromF3 = capability("kf13") == "\x1b[25~";
    const keys::Held byDozen[] = {keys::Held::none, keys::Held::shift, keys::Held::ctrl,
                                  keys::Held::ctrl, keys::Held::alt,   keys::Held::alt};
    std::vector<TerminfoKey> all = wanted;
    std::vector<std::string> names;
    names.reserve(wanted.size());
    for (const TerminfoKey& k : wanted) names.push_back(k.capability);
    for (int f = 1; f <= 63; ++f) {
      if (shiftFromF3 && f > 20) break;
      const bool shifted = shiftFromF3 && f > 12;
      all.push_back({nullptr, shifted ? keys::function(f - 10, keys::Held::shift)
                                      : keys::function((f - 1) % 12 + 1, byDozen[(f - 1) / 12])});
      names.push_back("kf" + std::to_string(f));
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
      const std::string& name = names[i];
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
