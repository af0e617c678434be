// SPDX-License-Identifier: MIT
// The bytes typed but not yet decoded, and the short wait that tells a lone Escape from a sequence.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/terminal/key_decoder.h"
#include "platform/pc/keyboard.h"

class KeyInput {
 public:
  using Clock = std::chrono::steady_clock;
  // How long an unfinished sequence waits for its next byte before it is taken as it stands,
  // so a lone Escape is a key of its own after this long.
  static constexpr std::chrono::milliseconds kEscapeWait{25};
  // How long after a control sequence was broken off by a pause (a slow link holding back part
  // of the terminal's answer) the rest of it is still known for what it is and dropped. It
  // costs nothing to a lone Escape, which breaks nothing off; only keys typed this soon after
  // such a break that could continue the sequence (digits, letters) are lost, where the answer's
  // tail would otherwise be typed (a 4 of "ESC [ ? 62 ; 4 c" moves the hero).
  static constexpr std::chrono::milliseconds kBrokenTailWait{500};

  // Bytes read from the terminal at the time now. A string or sequence too long to keep, whose
  // rest is being dropped as it comes, ends when no byte has come for kEscapeWait: what comes
  // after such a pause is typed. The rest of a control sequence broken off by a pause is
  // dropped when it comes within kBrokenTailWait of the break.
  void add(std::string_view bytes, Clock::time_point now);

  struct Taken {
    int keys = 0;                      // keys pushed into the keyboard
    int refused = 0;                   // typed characters the PC does not have (each earns a beep)
    std::vector<std::string> skipped;  // whole sequences that gave no key, while answers may come
  };

  // While the terminal's answers to the start-up query may still come: a sequence begun as an
  // answer is (beginsAnswerForm) waits for its end however long the pauses within it (a slow
  // link), a string or sequence too long to keep is dropped up to its ending however long the
  // pauses, and decodeInto hands back the whole sequences that gave no key, for the host to
  // learn the answers from. A lone Escape is still a key after kEscapeWait, unless it came right
  // behind an answer, with no pause, where it begins the next.
  void awaitAnswers(bool awaiting) { awaiting_ = awaiting; }
  // Decodes every whole key waiting into the keyboard. An unfinished sequence whose bytes have
  // waited kEscapeWait or longer by now is taken as it stands (a lone Escape gives key 27).
  Taken decodeInto(Keyboard& keyboard, Clock::time_point now);

  // When the unfinished sequence left over will be taken as it stands; empty when none is left,
  // or when it waits for the rest of an answer.
  std::optional<Clock::time_point> deadline() const;

 private:
  std::string pending_;
  Clock::time_point lastByte_{};
  Dropping dropping_ = Dropping::nothing;  // what the pending bytes continue
  // When the control sequence whose rest is being dropped was broken off by a pause.
  std::optional<Clock::time_point> brokenAt_;
  bool awaiting_ = false;
  bool escapeBehindAnswer_ = false;  // the Escape pending came right behind an answer

  // Whether the bytes at the start of what is pending wait for their rest however long it takes.
  bool holdsAnswer(std::string_view rest) const;
};
