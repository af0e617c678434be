// SPDX-License-Identifier: MIT
// A gamepad's buttons as the PC's keys, and the line that shows its highlight.
#include "platform/shared/gamepad_play.h"

namespace {

const std::string kEnter = "\r";
const std::string kEscape = "\x1B";

// The keys that type text, one a character.
void typeText(std::vector<Key>& keys, const std::string& text) {
  for (char c : text) keys.push_back(Key{std::string(1, c)});
}

}  // namespace

void GamepadPlay::expect(InputKind kind) {
  kind_ = kind;
  askingToEnd_ = false;
  if (kind != InputKind::Polled) held_.reset();
}

void GamepadPlay::offer(const Offers& offers) {
  offers_ = offers;
  chosen_ = 0;
  askingToEnd_ = false;
}

std::vector<Key> GamepadPlay::press(PadButton button, Clock::time_point now) {
  std::vector<Key> keys;
  const bool asked = askingToEnd_;
  askingToEnd_ = false;
  const bool back = button == PadButton::Up || button == PadButton::Left;
  const bool on = button == PadButton::Down || button == PadButton::Right;
  if (kind_ == InputKind::Polled) {
    // The d-pad walks as the keypad's arrows with Num Lock lit; Start saves.
    const struct {
      PadButton button;
      const char* text;
    } kOnTheMap[] = {{PadButton::Up, "8"},
                     {PadButton::Down, "2"},
                     {PadButton::Left, "4"},
                     {PadButton::Right, "6"},
                     {PadButton::Start, "s"}};
    for (const auto& m : kOnTheMap)
      if (m.button == button) typeText(keys, m.text);
    held_.reset();
    if (back || on) {
      held_ = button;
      nextRepeat_ = now + kRepeatDelay;
    }
    // Escape ends the game on the map: a slip of the thumb must not.
    if (button == PadButton::B) {
      if (asked)
        typeText(keys, kEscape);
      else
        askingToEnd_ = true;
    }
    return keys;
  }
  if (!offers_.empty() && (back || on)) {
    const std::size_t n = offers_.size();
    chosen_ = (chosen_ + (back ? n - 1 : 1)) % n;
    return keys;
  }
  if (button == PadButton::A) {
    if (offers_.empty()) return {Key{kEnter}};
    // The answer replaces whatever was typed: Escape wipes a line being typed.
    if (kind_ == InputKind::Line) typeText(keys, kEscape);
    const std::string& answer = offers_[chosen_].key;
    if (answer != kEnter) typeText(keys, answer);
    typeText(keys, kEnter);
  } else if (button == PadButton::B) {
    typeText(keys, kEscape);
  }
  return keys;
}

void GamepadPlay::release(PadButton button) {
  if (held_ == button) held_.reset();
}

std::vector<Key> GamepadPlay::repeat(Clock::time_point now) {
  if (!held_ || kind_ != InputKind::Polled || now < nextRepeat_) return {};
  std::vector<Key> keys = press(*held_, now);  // the step again, which holds on
  nextRepeat_ = now + kRepeatInterval;
  return keys;
}

std::string GamepadPlay::line() const {
  if (askingToEnd_) return "End the game? Press B again";
  if (kind_ == InputKind::Polled) return {};
  std::string shown;
  for (std::size_t i = 0; i < offers_.size(); ++i) {
    const Offer& o = offers_[i];
    if (i > 0) shown += "  ";
    if (i == chosen_) shown += '[';
    if (o.key != kEnter) shown.append(o.key).append(" ");
    shown += o.label;
    if (i == chosen_) shown += ']';
  }
  return shown;
}
