// SPDX-License-Identifier: MIT
// The key decoder: control bytes, UTF-8 characters, the terminals' escape sequences, and the
// foreign sequences (strings, reports, a terminal's answers) that are no keys.
#include "platform/host/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/pc/cp437.h"
#include "platform/pc/pc_keys.h"
#include "platform/shared/utf8.h"

namespace {

// A string or sequence is kept whole up to this many bytes, so that one the reads cut is still
// dropped whole, and one that stops short can still be read as the keys it was. Past it, what
// came is dropped and the rest as it comes, so one of any length costs no more memory than this.
constexpr std::size_t kLongestKept = 4096;

// Numbers in a sequence above this are no key's and no answer's; the cap keeps the arithmetic
// in range however many digits come.
constexpr int kLargestNumber = 9999;

// Escape and the byte after it: the introducer of a sequence or a string, and the length of
// Escape sent with a key for Alt.
constexpr std::size_t kIntroducer = 2;

constexpr char kEscape = '\x1b';
constexpr char kCtrlC = '\x03';
constexpr char kBell = '\x07';
constexpr char kCancel = '\x18';  // CAN and SUB break off a sequence in progress
constexpr char kSubstitute = '\x1a';
constexpr char kStringTerminator = '\\';  // ST, the end of a string, is Escape and this

// The bytes of an escape sequence after its introducer: parameter bytes, then intermediate
// bytes, then one final byte (the ranges of ECMA-48).
bool isParameter(char c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediate(char c) { return c >= 0x20 && c <= 0x2F; }
bool isFinal(char c) { return c >= 0x40 && c <= 0x7E; }
bool isPrintable(char c) { return c >= 0x20 && c <= 0x7E; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The letters after Escape that begin a string: OSC, DCS, SOS, PM and APC.
bool beginsString(char c) { return c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_'; }
bool beginsSequence(char c) { return c == '[' || c == 'O' || beginsString(c); }

// The shift keys held, from a sequence's modifier and what else told them (rxvt's endings, an
// Escape sent before the sequence for Alt).
struct Mods {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

Decoded keyOf(std::size_t length, std::string text) {
  return Decoded{DecodeKind::key, length, Key{std::move(text)}};
}
Decoded skipOf(std::size_t length, Dropping goesOn = Dropping::nothing) {
  return Decoded{DecodeKind::skip, length, {}, goesOn};
}
Decoded needMore() { return Decoded{DecodeKind::needMore, 0, {}}; }
Decoded loneEscape() { return keyOf(1, "\x1b"); }
// Escape and a printable byte at once: the terminal's way of sending Alt with that key.
Decoded altKey(char c) { return keyOf(kIntroducer, keys::alt(c)); }
// A key of the PC's keyboard with the shift keys held, as keyForPress gives it; nothing for a
// key with no code.
Decoded pressOf(std::size_t length, PcKey key, Mods mods) {
  std::optional<Key> pc = keyForPress(PcPress{key, '\0', mods.shift, mods.ctrl, mods.alt});
  if (!pc) return skipOf(length);
  return Decoded{DecodeKind::key, length, std::move(*pc)};
}
// Escape twice at once: the terminal's way of sending Alt with Escape.
Decoded altEscape() { return pressOf(kIntroducer, PcKey::Escape, Mods{.alt = true}); }

// The control bytes that are keys of their own: CR and LF are Enter, DEL and BS Backspace.
std::optional<PcKey> controlKey(char c) {
  if (c == '\r' || c == '\n') return PcKey::Enter;
  if (c == '\x7f' || c == '\b') return PcKey::Backspace;
  return std::nullopt;
}

// An unfinished sequence once no more bytes come for it: Escape with one printable byte is Alt
// with that key; anything longer was broken off and gives nothing.
Decoded unfinished(std::string_view bytes) {
  return bytes.size() == kIntroducer ? altKey(bytes[1]) : skipOf(bytes.size());
}

// The parameters of a sequence: the first number and the modifier (1 when none is given).
struct Params {
  int first = 0;
  int modifier = 1;
  int count = 0;  // how many numbers were given
};

Params readParams(std::string_view text) {
  Params p;
  int* field = &p.first;
  int value = -1;  // no digit yet
  for (const char c : text) {
    if (isDigit(c)) {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > kLargestNumber) value = kLargestNumber;
    } else if (c == ';') {
      if (value >= 0) *field = value;
      ++p.count;
      if (field == &p.modifier) break;
      field = &p.modifier;
      value = -1;
    }
  }
  if (value >= 0) {
    *field = value;
    ++p.count;
  }
  return p;
}

// Older terminals send a modified key with the modifier alone ("ESC [ 5 C", "ESC O 2 P").
Params modifierAlone(Params p) {
  if (p.count == 1 && p.first > 1) p.modifier = p.first;
  return p;
}

// xterm's modifier is 1 plus the sum of these bits; Meta counts as Alt, as the PC has no Meta.
constexpr int kShiftBit = 1;
constexpr int kAltBit = 2;
constexpr int kCtrlBit = 4;
constexpr int kMetaBit = 8;

Mods plusAlt(Mods m, bool alt) {
  m.alt = m.alt || alt;
  return m;
}

Mods modsOf(const Params& p, Mods also) {
  const int bits = p.modifier > 1 ? p.modifier - 1 : 0;
  return Mods{also.shift || (bits & kShiftBit) != 0, also.ctrl || (bits & kCtrlBit) != 0,
              also.alt || (bits & (kAltBit | kMetaBit)) != 0};
}

// The keys a sequence names by its final letter, in the CSI form (ESC [ 1 ; m letter), the SS3
// form (ESC O m letter) or both, m being the modifier when there is one.
enum class Form { csi, ss3, both };
struct LetterKey {
  char final;
  PcKey key;
  Form form;
  Mods also;  // held whatever the modifier says
};
constexpr std::array<LetterKey, 15> kLetterKeys{{
    {'A', PcKey::Up, Form::both, {}},
    {'B', PcKey::Down, Form::both, {}},
    {'C', PcKey::Right, Form::both, {}},
    {'D', PcKey::Left, Form::both, {}},
    {'H', PcKey::Home, Form::both, {}},
    {'F', PcKey::End, Form::both, {}},
    {'P', PcKey::F1, Form::both, {}},
    {'Q', PcKey::F2, Form::both, {}},
    {'R', PcKey::F3, Form::both, {}},
    {'S', PcKey::F4, Form::both, {}},
    {'Z', PcKey::Tab, Form::csi, {.shift = true}},  // Shift+Tab
    // rxvt's Ctrl with the arrows.
    {'a', PcKey::Up, Form::ss3, {.ctrl = true}},
    {'b', PcKey::Down, Form::ss3, {.ctrl = true}},
    {'c', PcKey::Right, Form::ss3, {.ctrl = true}},
    {'d', PcKey::Left, Form::ss3, {.ctrl = true}},
}};

const LetterKey* letterKey(char final, Form form) {
  for (const LetterKey& k : kLetterKeys)
    if (k.final == final && (k.form == form || k.form == Form::both)) return &k;
  return nullptr;
}

// The keys of the "ESC [ n ~" family, by runs of n: numbers first to last are the key given and
// those after it. rxvt and the Linux console send Shift+F3 to Shift+F10 as the numbers after
// F12's; 7 and 8 are rxvt's Home and End.
struct NumberedKeys {
  int first;
  int last;
  PcKey key;
  bool shifted;
};
constexpr std::array<NumberedKeys, 14> kNumberedKeys{{
    {1, 1, PcKey::Home, false},
    {2, 2, PcKey::Insert, false},
    {3, 3, PcKey::Delete, false},
    {4, 4, PcKey::End, false},
    {5, 5, PcKey::PageUp, false},
    {6, 6, PcKey::PageDown, false},
    {7, 7, PcKey::Home, false},
    {8, 8, PcKey::End, false},
    {11, 15, PcKey::F1, false},
    {17, 21, PcKey::F6, false},
    {23, 24, PcKey::F11, false},
    {25, 26, PcKey::F3, true},
    {28, 29, PcKey::F5, true},
    {31, 34, PcKey::F7, true},
}};

// The endings of that family: xterm's '~', and rxvt's '^' for Ctrl and '$' for Shift.
struct NumberedEnding {
  char final;
  Mods also;
};
constexpr std::array<NumberedEnding, 3> kNumberedEndings{{
    {'~', {}},
    {'^', {.ctrl = true}},
    {'$', {.shift = true}},
}};

Decoded numberedKey(std::size_t length, const Params& p, Mods also) {
  for (const NumberedKeys& run : kNumberedKeys) {
    if (p.first < run.first || p.first > run.last) continue;
    const auto key = static_cast<PcKey>(static_cast<int>(run.key) + p.first - run.first);
    also.shift = also.shift || run.shifted;
    return pressOf(length, key, modsOf(p, also));
  }
  return skipOf(length);
}

// rxvt's Shift ending '$' comes after the key's number alone. After several numbers or private
// parameters it is an intermediate byte: a mode report, "ESC [ ? 2004 ; 1 $ y".
bool isRxvtShiftEnding(std::string_view params, char c) {
  if (c != '$' || params.empty()) return false;
  for (const char p : params)
    if (!isDigit(p)) return false;
  return true;
}

// The Linux console's F1 to F5: ESC [ [ and A to E.
Decoded decodeConsoleFunctionKey(std::string_view bytes, bool complete, bool escapeAlt) {
  constexpr std::size_t kLength = 4;  // ESC [ [ letter
  if (bytes.size() < kLength) return complete ? unfinished(bytes) : needMore();
  const char c = bytes[kLength - 1];
  if (c < 'A' || c > 'E') return skipOf(kLength);
  return pressOf(kLength, static_cast<PcKey>(static_cast<int>(PcKey::F1) + (c - 'A')),
                 Mods{.alt = escapeAlt});
}

// A mouse report in the oldest form: ESC [ M and three bytes of button and position, any values.
Decoded skipMouseReport(std::string_view bytes, bool complete) {
  constexpr std::size_t kLength = 6;  // ESC [ M button column row
  if (bytes.size() >= kLength) return skipOf(kLength);
  return complete ? skipOf(bytes.size()) : needMore();
}

// The key of a whole CSI sequence of plain parameters (digits and ';'), by its final byte: the
// "ESC [ n ~" family with its endings, or a key named by its letter.
Decoded csiKey(std::size_t length, std::string_view params, char final, bool escapeAlt) {
  const Params p = readParams(params);
  for (const NumberedEnding& ending : kNumberedEndings)
    if (ending.final == final) return numberedKey(length, p, plusAlt(ending.also, escapeAlt));
  const LetterKey* letter = letterKey(final, Form::csi);
  if (!letter) return skipOf(length);  // focus reports (I, O), cell and window sizes (t) ...
  // F1 to F4 come as "ESC [ 1 ; m P"; after a first number other than 1 the letter ends an
  // answer (a cursor position report ends in R).
  const bool functionKey = letter->key >= PcKey::F1 && letter->key <= PcKey::F4;
  if (functionKey && p.count > 0 && p.first != 1) return skipOf(length);
  return pressOf(length, letter->key, modsOf(modifierAlone(p), plusAlt(letter->also, escapeAlt)));
}

// CSI sequences (ESC [ ...); escapeAlt when an Escape came before it for Alt.
Decoded decodeCsi(std::string_view bytes, bool complete, bool escapeAlt) {
  if (bytes.size() == kIntroducer) return complete ? unfinished(bytes) : needMore();
  if (bytes[kIntroducer] == '[') return decodeConsoleFunctionKey(bytes, complete, escapeAlt);
  if (bytes[kIntroducer] == 'M') return skipMouseReport(bytes, complete);
  std::size_t i = kIntroducer;
  while (i < bytes.size() && isParameter(bytes[i])) ++i;
  const std::string_view params = bytes.substr(kIntroducer, i - kIntroducer);
  const std::size_t paramsEnd = i;
  // Intermediate bytes, and parameter bytes out of place among them (a negative number, "6;-16"):
  // all of them belong to the sequence, which no key has.
  while (i < bytes.size() && (isIntermediate(bytes[i]) || isParameter(bytes[i])) &&
         !isRxvtShiftEnding(params, bytes[i]))
    ++i;
  if (i >= kLongestKept) return skipOf(i, Dropping::sequence);
  if (i == bytes.size()) return complete ? unfinished(bytes) : needMore();
  const char final = bytes[i];
  const std::size_t length = i + 1;
  const bool rxvtShift = isRxvtShiftEnding(params, final);
  if (!isFinal(final) && !rxvtShift) return skipOf(i);  // broken off by a control byte
  // Private parameters (SGR mouse reports, device attributes) and intermediate bytes (mode
  // reports) belong to no key: such a sequence is an answer or a report.
  const bool privateParams = !params.empty() && !isDigit(params[0]) && params[0] != ';';
  if (privateParams || i > paramsEnd) return skipOf(length);
  return csiKey(length, params, final, escapeAlt);
}

// The keypad in application mode: SS3 and these letters for the characters of its keys.
constexpr std::string_view kKeypadFinals = "pqrstuvwxyjklmnoXM";
constexpr std::string_view kKeypadTyped = "0123456789*+,-./=\r";

// SS3 sequences: the cursor keys in application mode, F1 to F4, the keypad in application mode,
// and rxvt's Ctrl+arrows.
Decoded decodeSs3(std::string_view bytes, bool complete, bool escapeAlt) {
  std::size_t i = kIntroducer;
  while (i < bytes.size() && (isDigit(bytes[i]) || bytes[i] == ';')) ++i;
  if (i >= kLongestKept) return skipOf(i, Dropping::sequence);
  if (i == bytes.size()) return complete ? unfinished(bytes) : needMore();
  const char final = bytes[i];
  const std::size_t length = i + 1;
  if (const auto at = kKeypadFinals.find(final); at != std::string_view::npos)
    return keyOf(length, std::string(1, kKeypadTyped[at]));
  const LetterKey* letter = letterKey(final, Form::ss3);
  if (!letter) return skipOf(length);
  const Params p = modifierAlone(readParams(bytes.substr(kIntroducer, i - kIntroducer)));
  return pressOf(length, letter->key, modsOf(p, plusAlt(letter->also, escapeAlt)));
}

// Where a string's body ends: with its ending (BEL, CAN, SUB or ST, the length includes it), at
// an Escape that begins another sequence (up to it), at an Escape last of all that may begin
// ST, or nowhere within the first limit bytes.
struct StringEnd {
  enum How { ended, escapeLast, none } how;
  std::size_t length;
};

StringEnd stringEnd(std::string_view body, std::size_t limit) {
  for (std::size_t i = 0; i < body.size() && i < limit; ++i) {
    const char c = body[i];
    if (c == kBell || c == kCancel || c == kSubstitute) return {StringEnd::ended, i + 1};
    if (c != kEscape) continue;
    if (i + 1 == body.size()) return {StringEnd::escapeLast, i};
    return {StringEnd::ended, body[i + 1] == kStringTerminator ? i + 2 : i};
  }
  return {StringEnd::none, std::min(body.size(), limit)};
}

// The strings a terminal may send (OSC ESC ], DCS ESC P, SOS ESC X, PM ESC ^, APC ESC _): no
// keys, dropped whole. With no ending yet when no more bytes come, the Escape and its letter
// were Alt with that key, and what follows was typed; an Escape last of all is taken for the
// start of the ending, and dropped with the string.
Decoded decodeString(std::string_view bytes, bool complete) {
  const StringEnd end = stringEnd(bytes.substr(kIntroducer), kLongestKept - kIntroducer);
  if (end.how == StringEnd::ended) return skipOf(kIntroducer + end.length);
  if (end.how == StringEnd::escapeLast) return complete ? skipOf(bytes.size()) : needMore();
  if (bytes.size() > kLongestKept) return skipOf(kLongestKept, Dropping::string);
  return complete ? altKey(bytes[1]) : needMore();
}

Decoded decodeEscape(std::string_view bytes, bool complete, bool escapeAlt);

// Escape twice at once: Alt with Escape. Before a sequence it is the Escape some terminals send
// for Alt with the sequence's key: that key with Alt. Before a sequence that gives no key, or
// gives only Alt with its own letter (broken off), the first Escape is a key of its own.
Decoded decodeEscapeFirst(std::string_view bytes, bool complete) {
  if (bytes.size() == kIntroducer) return complete ? altEscape() : needMore();
  if (!beginsSequence(bytes[kIntroducer])) return altEscape();
  Decoded inner = decodeEscape(bytes.substr(1), complete, true);
  if (inner.kind == DecodeKind::needMore) return inner;
  if (inner.kind != DecodeKind::key || inner.length <= kIntroducer) return loneEscape();
  return keyOf(inner.length + 1, std::move(inner.key.text));
}

Decoded decodeEscape(std::string_view bytes, bool complete, bool escapeAlt) {
  if (bytes.size() == 1) return complete ? loneEscape() : needMore();
  const char next = bytes[1];
  if (next == '[') return decodeCsi(bytes, complete, escapeAlt);
  if (next == 'O') return decodeSs3(bytes, complete, escapeAlt);
  if (beginsString(next)) return decodeString(bytes, complete);
  if (next == kEscape) return decodeEscapeFirst(bytes, complete);
  if (const auto key = controlKey(next)) return pressOf(kIntroducer, *key, Mods{.alt = true});
  if (isPrintable(next)) return altKey(next);
  // Escape before another control key or a character beyond ASCII: the Escape key, and the next
  // byte is a key of its own.
  return loneEscape();
}

// A character beyond ASCII, mapped to code page 437.
Decoded decodeCharacter(std::string_view bytes, bool complete) {
  const Utf8Char c = decodeUtf8(bytes, complete);
  if (c.kind == Utf8Char::Kind::needMore) return needMore();
  if (c.kind == Utf8Char::Kind::malformed) return skipOf(c.length);
  const int byte = unicodeToCp437(c.code);
  if (byte < 0) return Decoded{DecodeKind::refused, c.length, {}};
  return keyOf(c.length, std::string(1, static_cast<char>(byte)));
}

// The C1 controls that begin a sequence or a string, each standing for Escape and its byte less
// 0x40: CSI, SS3, DCS, OSC, SOS, PM and APC. A terminal sends them as one byte (8-bit controls)
// or in UTF-8 (0xC2 and the byte); no typed character has either form.
struct C1Introducer {
  char letter;         // the byte after Escape in the 7-bit form
  std::size_t length;  // 1 or 2
};
constexpr std::string_view kC1Bytes = "\x9b\x8f\x90\x9d\x98\x9e\x9f";
constexpr std::string_view kC1Letters = "[OP]X^_";
constexpr char kUtf8C1Lead = '\xc2';

std::optional<C1Introducer> c1Introducer(std::string_view bytes) {
  const std::size_t at = bytes[0] == kUtf8C1Lead ? 1 : 0;
  if (at >= bytes.size()) return std::nullopt;
  const std::size_t which = kC1Bytes.find(bytes[at]);
  if (which == std::string_view::npos) return std::nullopt;
  return C1Introducer{kC1Letters[which], at + 1};
}

// A sequence or string begun by a C1 control, decoded as its 7-bit form. Broken off where the
// 7-bit form would be Alt with a key, it gives nothing: no typist sends a C1 control.
Decoded decodeC1(std::string_view bytes, bool complete, C1Introducer c1) {
  std::string seven{kEscape, c1.letter};
  seven.append(bytes.substr(c1.length, kLongestKept));
  Decoded d = decodeEscape(seven, complete, false);
  if (d.kind == DecodeKind::needMore) return d;
  if (d.length <= kIntroducer) return skipOf(std::min(bytes.size(), c1.length));
  d.length = d.length - kIntroducer + c1.length;
  return d;
}

}  // namespace

Decoded decodeKey(std::string_view bytes, bool complete) {
  const char first = bytes[0];
  if (first == kEscape) return decodeEscape(bytes, complete, false);
  if (const auto c1 = c1Introducer(bytes)) return decodeC1(bytes, complete, *c1);
  if (first == kCtrlC) return Decoded{DecodeKind::key, 1, keys::breakKey()};
  if (const auto key = controlKey(first)) return pressOf(1, *key, {});
  // NUL is no key: a key of character 0 alone would be half of an extended key.
  if (first == '\0') return skipOf(1);
  if (static_cast<unsigned char>(first) >= 0x80) return decodeCharacter(bytes, complete);
  // Printable characters, Tab and the other control characters come as typed, as on a PC.
  return keyOf(1, std::string(1, first));
}

Decoded decodeRest(std::string_view bytes, bool complete, Dropping what) {
  const Dropping goesOn = complete ? Dropping::nothing : what;
  if (what == Dropping::sequence) {
    std::size_t i = 0;
    while (i < bytes.size() && (isParameter(bytes[i]) || isIntermediate(bytes[i]))) ++i;
    if (i == bytes.size()) return skipOf(i, goesOn);
    return skipOf(isFinal(bytes[i]) ? i + 1 : i);
  }
  const StringEnd end = stringEnd(bytes, bytes.size());
  if (end.how == StringEnd::ended) return skipOf(end.length);
  if (end.how == StringEnd::none) return skipOf(end.length, goesOn);
  // An Escape last of all may begin the ending: kept for the next bytes while they may come.
  if (complete) return skipOf(bytes.size());
  return end.length == 0 ? needMore() : skipOf(end.length, Dropping::string);
}

bool beginsAnswerForm(std::string_view bytes) {
  if (bytes[0] == kEscape) return bytes.size() > 1 && (bytes[1] == '[' || bytes[1] == '_');
  const auto c1 = c1Introducer(bytes);
  return c1 && (c1->letter == '[' || c1->letter == '_');
}
