// SPDX-License-Identifier: MIT
// What the game offers where it asks: the answers a menu or a prompt takes, for a host to show
// as buttons, a gamepad's highlight or text for a screen reader.
#pragma once

#include <string>
#include <vector>

// One answer: the line that gives it ("1", "p"; "\r" for Enter alone, the empty line) and its
// label in the game's characters (code page 437), e.g. "New game".
struct Offer {
  std::string key;
  std::string label;
  bool operator==(const Offer&) const = default;
};

// The answers of one question, in the order the screen lists them; empty for none.
using Offers = std::vector<Offer>;
