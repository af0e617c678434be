// The type-ahead buffer.
#include "platform/keyboard.h"

std::string keys::function(int n) {
  // F10 gives 58 + 10 = 68, but F11 jumps to 122 + 11 = 133.
  const int scan = n <= 10 ? 58 + n : 122 + n;
  return std::string{'\0', static_cast<char>(scan)};
}

bool Keyboard::push(Key key) {
  if (keys_.size() >= kCapacity) return false;
  keys_.push_back(std::move(key));
  return true;
}

Key Keyboard::pop() {
  // The key is moved out first because pop_front destroys the element.
  Key k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}
