// SPDX-License-Identifier: MIT
// The I/O loop's side of key decoding: the pending bytes and the Escape wait.
#include "platform/host/terminal/key_input.h"

#include "platform/host/terminal/key_decoder.h"

namespace {

// A control sequence (ESC [ and more) that a pause broke off after its introducer: what follows
// it soon may be its rest. Escape with one byte alone was Alt with that key.
bool brokenControlSequence(std::string_view taken) {
  return taken.size() > 2 && taken[0] == '\x1b' && taken[1] == '[';
}

}  // namespace

void KeyInput::add(std::string_view bytes, Clock::time_point now) {
  if (bytes.empty()) return;
  if (brokenAt_ && now - *brokenAt_ >= kBrokenTailWait) {
    brokenAt_.reset();
    dropping_ = Dropping::nothing;
  }
  if (now - lastByte_ >= kEscapeWait && !brokenAt_ && !awaiting_) dropping_ = Dropping::nothing;
  pending_.append(bytes);
  lastByte_ = now;
}

KeyInput::Taken KeyInput::decodeInto(Keyboard& keyboard, Clock::time_point now) {
  Taken taken;
  const bool waitedEnough = now - lastByte_ >= kEscapeWait;
  // Whether the bytes at hand come right behind an answer, with no pause: an Escape alone there
  // is taken for the start of the next answer, which a slow link broke off.
  bool behindAnswer = escapeBehindAnswer_;
  escapeBehindAnswer_ = false;
  std::size_t at = 0;
  while (at < pending_.size()) {
    const std::string_view rest = std::string_view(pending_).substr(at);
    const auto decode = [&](bool complete) {
      return dropping_ == Dropping::nothing ? decodeKey(rest, complete)
                                            : decodeRest(rest, complete, dropping_);
    };
    Decoded d = decode(false);
    bool broken = false;
    if (d.kind == DecodeKind::needMore) {
      escapeBehindAnswer_ = awaiting_ && behindAnswer && rest == "\x1b";
      if (!waitedEnough || holdsAnswer(rest)) break;
      d = decode(true);
      broken = d.kind == DecodeKind::skip && dropping_ == Dropping::nothing &&
               brokenControlSequence(rest.substr(0, d.length));
    }
    const bool whole = d.kind == DecodeKind::skip && dropping_ == Dropping::nothing &&
                       d.goesOn == Dropping::nothing;
    if (awaiting_ && whole) taken.skipped.emplace_back(rest.substr(0, d.length));
    behindAnswer = whole && beginsAnswerForm(rest);
    at += d.length;
    dropping_ = d.goesOn;
    if (broken) {
      dropping_ = Dropping::sequence;
      brokenAt_ = lastByte_;
    } else if (dropping_ == Dropping::nothing) {
      brokenAt_.reset();
    }
    if (d.kind == DecodeKind::key) {
      keyboard.push(std::move(d.key));
      ++taken.keys;
    } else if (d.kind == DecodeKind::refused) {
      ++taken.refused;
    }
  }
  pending_.erase(0, at);
  return taken;
}

bool KeyInput::holdsAnswer(std::string_view rest) const {
  return awaiting_ &&
         (escapeBehindAnswer_ || dropping_ != Dropping::nothing || beginsAnswerForm(rest));
}

std::optional<KeyInput::Clock::time_point> KeyInput::deadline() const {
  if (pending_.empty() || holdsAnswer(pending_)) return std::nullopt;
  return lastByte_ + kEscapeWait;
}
