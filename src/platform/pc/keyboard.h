// SPDX-License-Identifier: MIT
// The emulated keyboard: the type-ahead buffer of keys, each in the form pollKey returns.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

// One key: one character, or character 0 followed by a scan code for a key that gives none.
// A break (Ctrl+C, Ctrl+Break) also carries the character 3 for screens that only poll.
struct Key {
  std::string text;
  bool isBreak = false;
};

// Extended keys as character 0 and the PC's scan code.
namespace keys {
inline const std::string kUp{'\0', 'H'};
inline const std::string kDown{'\0', 'P'};
inline const std::string kLeft{'\0', 'K'};
inline const std::string kRight{'\0', 'M'};
inline const std::string kHome{'\0', 'G'};
inline const std::string kEnd{'\0', 'O'};
inline const std::string kPageUp{'\0', 'I'};
inline const std::string kPageDown{'\0', 'Q'};
inline const std::string kInsert{'\0', 'R'};
inline const std::string kDelete{'\0', 'S'};
inline const std::string kCtrlLeft{'\0', 's'};
inline const std::string kCtrlRight{'\0', 't'};
inline const std::string kCtrlEnd{'\0', 'u'};
// The shift key held with a function key, as the PC's keyboard tells them: Alt before Ctrl
// before Shift when several are held.
enum class Held { none, shift, ctrl, alt };
// The one of the shift keys held that the PC's keyboard heeds: Alt before Ctrl before Shift.
Held heldOf(bool shift, bool ctrl, bool alt);
// Function key n (1 to 12). F1 to F10 are scan codes 59 to 68, with Shift 84 to 93, with Ctrl
// 94 to 103, with Alt 104 to 113; F11 and F12 are 133 and 134, with Shift 135 and 136, with
// Ctrl 137 and 138, with Alt 139 and 140.
std::string function(int n, Held held = Held::none);
// Alt with the key that types the printable character c (0x20 to 0x7E) on the PC's US keyboard,
// shifted or not: a key that gives no character. Letters Q to P are scan codes 16 to 25, A to L
// 30 to 38, Z to M 44 to 50, the digits 1 to 0 120 to 129, "-" 130, "=" 131; the other keys
// give the scan code of their key, which the game has no use for.
std::string alt(char c);
inline Key breakKey() { return Key{"\x03", true}; }
}  // namespace keys

class Keyboard {
 public:
  // Large enough that a pasted line or a long burst of typing is never cut.
  static constexpr std::size_t kCapacity = 16384;

  // Adds a key at the end; a key that does not fit in the full buffer is lost, as on a PC.
  // Returns false when it was lost.
  bool push(Key key);
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  // Takes the oldest key; the buffer must not be empty.
  Key pop();
  void clear() { keys_.clear(); }

 private:
  std::deque<Key> keys_;
};
