// SPDX-License-Identifier: MIT
// The main menu and its dispatch, and the farewell screen.
#include "console/console.h"
#include "shell/shell.h"

// Draws the main menu, reads a line and dispatches on it, over and over. The new game menu, the
// notices and the hidden codes come back here when they return, and the next turn clears and
// redraws the whole screen. The loop itself has no exit: the run ends by way of the farewell,
// which choice 5 reaches directly.
void runMainMenu() {
  const Offers choices{{"1", "New game"},
                       {"2", "Load game"},
                       {"3", "Options"},
                       {"4", "Help/ordering info"},
                       {"5", "Exit"}};
  for (;;) {
    clearScreen();
    setTextColor(7);
    writeLine("-=- Brax Zapov Tardivent -=-");
    writeLine("");
    writeChoices(choices);
    writeLine("");
    nameScreen("Main menu");
    const std::string menuChoice = readLine("", false);
    if (menuChoice == "1") {
      runNewGameMenu();
    } else if (menuChoice == "2" || menuChoice == "3" || menuChoice == "4") {
      showNotImplemented();
    } else if (menuChoice == "5") {
      showFarewell();
    } else {
      // Any other answer lands here, an empty line included, so a mistyped choice gets no error
      // message.
      checkHiddenCodes(menuChoice);
    }
  }
}

void showFarewell() {
  clearScreen();
  setTextColor(7);
  for (const char* text :
       {"Brax Zapov Tardivent", "", "Please see the enclosed readme for editing info",
        "and a DISCLAIMER.", "", "Features coming sometime:", " - A story", " - More maps",
        " - Enemies", " - Doors", " - Things to kill you", " - Stuff not yet implemented",
        " - Some other things", "", "For updates, check out an index.html site near you.", "",
        "tester!"})
    writeLine(text);
  // The run ends at once: no key is awaited.
  endRun(0);
}
