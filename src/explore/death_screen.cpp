// SPDX-License-Identifier: MIT
// The death screen.
#include "explore/death_screen.h"

#include "console/console.h"

void showDeathScreen() {
  clearScreen();
  writeLine("You were killed!");
  writeLine("");
  writeLine("Push a key to go to the main menu.");
  waitForKey();
}
