// The PC's keys for the presses and typed text of the real keyboard.
#include "platform/host/window/key_map.h"

#include <string>

#include "platform/cp437.h"

namespace {

Key extended(char scan) { return Key{std::string{'\0', scan}}; }

// The keypad with Num Lock off is a second set of the cursor keys.
SDL_Keycode keypadAsCursorKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_8: return SDLK_UP;
    case SDLK_KP_2: return SDLK_DOWN;
    case SDLK_KP_4: return SDLK_LEFT;
    case SDLK_KP_6: return SDLK_RIGHT;
    case SDLK_KP_7: return SDLK_HOME;
    case SDLK_KP_1: return SDLK_END;
    case SDLK_KP_9: return SDLK_PAGEUP;
    case SDLK_KP_3: return SDLK_PAGEDOWN;
    case SDLK_KP_0: return SDLK_INSERT;
    case SDLK_KP_PERIOD: return SDLK_DELETE;
    default: return SDLK_UNKNOWN;  // keypad 5 gives nothing with Num Lock off
  }
}

// Decodes one UTF-8 character at p, moving p past it; -1 for a malformed byte (skipped).
long nextCodePoint(const unsigned char*& p) {
  const unsigned char lead = *p++;
  int extra = 0;
  long cp = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return -1;
  }
  for (int i = 0; i < extra; ++i) {
    if ((*p & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (*p++ & 0x3F);
  }
  return cp;
}

// The shift key the PC heeds among those held: Alt before Ctrl before Shift.
keys::Held heldOf(Uint16 mod) {
  if (mod & KMOD_ALT) return keys::Held::alt;
  if (mod & KMOD_CTRL) return keys::Held::ctrl;
  if (mod & KMOD_SHIFT) return keys::Held::shift;
  return keys::Held::none;
}

// Whether the key is one that types a character of the US keyboard (its keycode is that
// character).
bool typesAscii(SDL_Keycode sym) { return sym >= 0x20 && sym <= 0x7E; }

}  // namespace

bool isKeypadDigit(SDL_Keycode sym) { return (sym >= SDLK_KP_1 && sym <= SDLK_KP_0) || sym == SDLK_KP_PERIOD; }

std::optional<Key> keyForPress(SDL_Keycode sym, Uint16 mod) {
  const bool ctrl = mod & KMOD_CTRL;
  const bool shift = mod & KMOD_SHIFT;
  if (isKeypadDigit(sym)) sym = keypadAsCursorKey(sym);
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return Key{keys::function(static_cast<int>(sym - SDLK_F1) + 1, heldOf(mod))};
  // Alt with a key that types gives no character on the PC, only the key's code.
  if ((mod & KMOD_ALT) && typesAscii(sym)) return Key{keys::alt(static_cast<char>(sym))};
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key{"\r"};
    case SDLK_BACKSPACE: return Key{"\b"};
    case SDLK_TAB: return shift ? extended('\x0F') : Key{"\t"};
    case SDLK_ESCAPE: return Key{"\x1B"};
    case SDLK_UP: return Key{keys::kUp};
    case SDLK_DOWN: return Key{keys::kDown};
    case SDLK_LEFT: return Key{ctrl ? keys::kCtrlLeft : keys::kLeft};
    case SDLK_RIGHT: return Key{ctrl ? keys::kCtrlRight : keys::kRight};
    case SDLK_HOME: return ctrl ? extended('\x77') : Key{keys::kHome};
    case SDLK_END: return Key{ctrl ? keys::kCtrlEnd : keys::kEnd};
    case SDLK_PAGEUP: return ctrl ? extended('\x84') : Key{keys::kPageUp};
    case SDLK_PAGEDOWN: return ctrl ? extended('\x76') : Key{keys::kPageDown};
    case SDLK_INSERT: return Key{keys::kInsert};
    case SDLK_DELETE: return Key{keys::kDelete};
    case SDLK_F11: return Key{keys::function(11, heldOf(mod))};
    case SDLK_F12: return Key{keys::function(12, heldOf(mod))};
    case SDLK_PAUSE: return ctrl ? std::optional<Key>{keys::breakKey()} : std::nullopt;
    default: break;
  }
  // Ctrl with a letter types the control characters 1 to 26, as on the PC; Ctrl+C is the break.
  if (ctrl && !(mod & KMOD_ALT) && sym >= SDLK_a && sym <= SDLK_z) {
    if (sym == SDLK_c) return keys::breakKey();
    return Key{std::string(1, static_cast<char>(sym - SDLK_a + 1))};
  }
  return std::nullopt;
}

bool waitsForText(SDL_Keycode sym, Uint16 mod) { return isKeypadDigit(sym) || ((mod & KMOD_ALT) && typesAscii(sym)); }

bool textReplacesPress(SDL_Keycode sym, Uint16 mod, const char* utf8) {
  if (isKeypadDigit(sym) || !(mod & KMOD_ALT)) return true;
  // Alt with a key types that key's own character, shifted or not, on systems that send text
  // for it at all; AltGr (a right Alt on many keyboards) types a character of its own.
  const bool oneAscii = utf8[0] >= 0x20 && utf8[0] <= 0x7E && utf8[1] == '\0';
  return !oneAscii || keys::alt(utf8[0]) != keys::alt(static_cast<char>(sym));
}

std::vector<Key> keysForText(const char* utf8) {
  std::vector<Key> keys;
  for (auto p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
    const long cp = nextCodePoint(p);
    const int byte = cp < 0 ? -1 : unicodeToCp437(static_cast<char32_t>(cp));
    if (byte >= 0) keys.push_back(Key{std::string(1, static_cast<char>(byte))});
  }
  return keys;
}
