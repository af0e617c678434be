// SPDX-License-Identifier: MIT
// Taking single keys: pollKey and waitForKey; the answers offered for the next input.
#include <utility>

#include "console/console.h"
#include "platform/pc/machine.h"

std::string pollKey() {
  auto key = pc().takeKey();
  return key ? key->text : std::string{};
}

// Polls until a key arrives, as the game's key waits do; the PC waits for input instead of
// spinning while nothing changes on the screen.
void waitForKey() {
  pc().waitKey();
  pc().offer({});
}

void offerAnswers(Offers offers) { pc().offer(std::move(offers)); }
