// SPDX-License-Identifier: MIT
// The new game menu and the two notices.
#include "console/console.h"
#include "explore/new_game.h"
#include "shell/shell.h"

// Asks which kind of game to play and starts the single-player one. Its loop ends only through
// choice 1: a game that was quit goes on to the farewell and ends the run, while one that ended
// otherwise returns to the main menu. After the multiplayer notice, or an answer that is neither
// choice, the menu is drawn again.
void runNewGameMenu() {
  const Offers choices{{"1", "Single player"}, {"2", "Multiplayer"}};
  for (;;) {
    // The text colour is the 7 the main menu set.
    clearScreen();
    writeLine("-=- New Game -=-");
    writeChoices(choices);
    const std::string newGameChoice = readLine("", false);
    if (newGameChoice == "1") {
      // showFarewell does not return, so the return below serves only games that ended without
      // quitting.
      if (runNewGame() == GameEnd::quit) showFarewell();
      return;
    }
    if (newGameChoice == "2") showMultiplayerNotice();
  }
}

void showNotImplemented() {
  clearScreen();
  for (const char* text : {"This feature has not yet been implemented.  It",
                           "may be available in a future release, coming soon",
                           "to a spoofer-run site near you.", "", "Press a key to return."})
    writeLine(text);
  waitForKey();
}

void showMultiplayerNotice() {
  clearScreen();
  for (const char* text : {"Multiplayer options have not yet been implemented.",
                           "However, a demo of the multiplayer feature will be",
                           "viewable in the next release, coming soon to a",
                           "spoofer-run site near you.", "", "Press a key to return."})
    writeLine(text);
  waitForKey();
}
