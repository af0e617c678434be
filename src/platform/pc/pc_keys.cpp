// SPDX-License-Identifier: MIT
// What each press of the PC's keyboard puts in the keyboard buffer.
#include "platform/pc/pc_keys.h"

#include <string>

namespace {

Key extended(char scan) { return Key{std::string{'\0', scan}}; }

// The keypad with Num Lock off is a second set of the cursor keys.
PcKey keypadAsCursorKey(PcKey key) {
  switch (key) {
    case PcKey::Keypad8:
      return PcKey::Up;
    case PcKey::Keypad2:
      return PcKey::Down;
    case PcKey::Keypad4:
      return PcKey::Left;
    case PcKey::Keypad6:
      return PcKey::Right;
    case PcKey::Keypad7:
      return PcKey::Home;
    case PcKey::Keypad1:
      return PcKey::End;
    case PcKey::Keypad9:
      return PcKey::PageUp;
    case PcKey::Keypad3:
      return PcKey::PageDown;
    case PcKey::Keypad0:
      return PcKey::Insert;
    case PcKey::KeypadPoint:
      return PcKey::Delete;
    default:
      return PcKey::Other;  // keypad 5 gives nothing with Num Lock off
  }
}

}  // namespace

bool isKeypadDigit(PcKey key) { return key >= PcKey::Keypad0 && key <= PcKey::KeypadPoint; }

std::optional<Key> keyForPress(const PcPress& press) {
  PcKey key = isKeypadDigit(press.key) ? keypadAsCursorKey(press.key) : press.key;
  const bool ctrl = press.ctrl;
  if (key >= PcKey::F1 && key <= PcKey::F12)
    return Key{keys::function(static_cast<int>(key) - static_cast<int>(PcKey::F1) + 1,
                              keys::heldOf(press.shift, press.ctrl, press.alt))};
  // Alt with a key that types gives no character on the PC, only the key's code.
  const bool typing = key == PcKey::Character && press.character >= 0x20 && press.character <= 0x7E;
  if (press.alt && typing) return Key{keys::alt(press.character)};
  // So do Alt with Escape, Backspace and Enter: the scan codes of those keys, 1, 14 and 28.
  if (press.alt) {
    if (key == PcKey::Escape) return extended('\x01');
    if (key == PcKey::Backspace) return extended('\x0E');
    if (key == PcKey::Enter) return extended('\x1C');
  }
  // Below, Shift+Tab gives the Tab key's scan code (15); Ctrl with Home, Page Up and Page Down
  // give codes of their own on the PC (119, 132 and 118).
  switch (key) {
    case PcKey::Enter:
      return Key{"\r"};
    case PcKey::Backspace:
      return Key{"\b"};
    case PcKey::Tab:
      return press.shift ? extended('\x0F') : Key{"\t"};
    case PcKey::Escape:
      return Key{"\x1B"};
    case PcKey::Up:
      return Key{keys::kUp};
    case PcKey::Down:
      return Key{keys::kDown};
    case PcKey::Left:
      return Key{ctrl ? keys::kCtrlLeft : keys::kLeft};
    case PcKey::Right:
      return Key{ctrl ? keys::kCtrlRight : keys::kRight};
    case PcKey::Home:
      return ctrl ? extended('\x77') : Key{keys::kHome};
    case PcKey::End:
      return Key{ctrl ? keys::kCtrlEnd : keys::kEnd};
    case PcKey::PageUp:
      return ctrl ? extended('\x84') : Key{keys::kPageUp};
    case PcKey::PageDown:
      return ctrl ? extended('\x76') : Key{keys::kPageDown};
    case PcKey::Insert:
      return Key{keys::kInsert};
    case PcKey::Delete:
      return Key{keys::kDelete};
    case PcKey::Pause:
      return ctrl ? std::optional<Key>{keys::breakKey()} : std::nullopt;
    default:
      break;
  }
  // Ctrl with a letter types the control characters 1 to 26, as on the PC; Ctrl+C is the break.
  if (typing && ctrl && press.character >= 'a' && press.character <= 'z') {
    if (press.character == 'c') return keys::breakKey();
    return Key{std::string(1, static_cast<char>(press.character - 'a' + 1))};
  }
  return std::nullopt;
}

Key polledKey(Key key, CursorKeys cursorKeys) {
  if (cursorKeys != CursorKeys::walk) return key;
  // The keypad's 8, 2, 4 and 6 with Num Lock lit type their digits.
  if (key.text == keys::kUp) key.text = "8";
  if (key.text == keys::kDown) key.text = "2";
  if (key.text == keys::kLeft) key.text = "4";
  if (key.text == keys::kRight) key.text = "6";
  return key;
}
