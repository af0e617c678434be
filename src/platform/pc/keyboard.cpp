// SPDX-License-Identifier: MIT
// The type-ahead buffer, and the codes of the keys that give no character.
#include "platform/pc/keyboard.h"

#include <cctype>
#include <cstring>

namespace {

std::string extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

// The unshifted character of the US keyboard's key that types c with Shift held.
char unshifted(char c) {
  static constexpr char kShifted[] = "!@#$%^&*()_+{}:\"~|<>?";
  static constexpr char kPlain[] = "1234567890-=[];'`\\,./";
  if (const char* at = std::strchr(kShifted, c); at && c != '\0') return kPlain[at - kShifted];
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The scan codes of the keys of the US keyboard that type characters, by their unshifted
// character; 0 for none.
int scanCodeOf(char c) {
  static constexpr const char* kRows[] = {"qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  static constexpr int kFirst[] = {16, 30, 43};
  for (int row = 0; row < 3; ++row)
    if (const char* at = std::strchr(kRows[row], c); at && c != '\0')
      return kFirst[row] + static_cast<int>(at - kRows[row]);
  if (c == ' ') return 57;
  return 0;
}

}  // namespace

keys::Held keys::heldOf(bool shift, bool ctrl, bool alt) {
  if (alt) return Held::alt;
  if (ctrl) return Held::ctrl;
  if (shift) return Held::shift;
  return Held::none;
}

std::string keys::function(int n, Held held) {
  if (n > 10) {
    // F11 and F12 came with the enhanced keyboard, each with its own codes.
    const int base = held == Held::none    ? 133
                     : held == Held::shift ? 135
                     : held == Held::ctrl  ? 137
                                           : 139;
    return extended(base + n - 11);
  }
  const int base = held == Held::none    ? 58
                   : held == Held::shift ? 83
                   : held == Held::ctrl  ? 93
                                         : 103;
  return extended(base + n);
}

std::string keys::alt(char c) {
  const char key = unshifted(c);
  // Alt with a digit or the keys beside it gives a code of its own, not the key's scan code.
  if (key >= '1' && key <= '9') return extended(120 + key - '1');
  if (key == '0') return extended(129);
  if (key == '-') return extended(130);
  if (key == '=') return extended(131);
  return extended(scanCodeOf(key));
}

bool Keyboard::push(Key key) {
  if (keys_.size() >= kCapacity) return false;
  keys_.push_back(std::move(key));
  return true;
}

Key Keyboard::pop() {
  Key k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}
