// SPDX-License-Identifier: MIT
// A numbered menu's choices: written one a line and offered for the line the menu reads.
#include "console/console.h"
#include "shell/shell.h"

void writeChoices(const Offers& choices) {
  for (const Offer& choice : choices) writeLine(choice.key + ") " + choice.label);
  offerAnswers(choices);
}
