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
// F1 to F10 are scan codes 59 to 68; F11 and F12 are 133 and 134.
std::string function(int n);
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
