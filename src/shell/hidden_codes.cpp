// SPDX-License-Identifier: MIT
// The hidden codes of the main menu: the greetings, the cow and the flashing screen.
#include "console/console.h"
#include "console/random.h"
#include "record/run.h"
#include "shell/shell.h"

namespace {

// Compares the text entered at the main menu with a set of fixed codes and shows the screen that
// belongs to a match. checkHiddenCodes is the way in: a greeting code leads to showGreeting with
// the name beside it in the table, and the two other codes lead to a picture and to a flashing
// screen. A text that matches none of them changes nothing. The greeting also leaves a lasting
// mark, as it turns on ubermanMode in the run's game state, so a run must have been started
// before.
struct Greeting {
  const char* code;
  const char* displayName;
};

// Compared in this order; two codes share one name.
constexpr Greeting kGreetings[] = {{"imhalvorquenstadt", "Halvor Quenstadt"},
                                   {"imtamsvelt", "Tam Svelt"},
                                   {"imjostavrinnek", "Josta Vrinnek"},
                                   {"imgrimbolt", "Grimbolt"},
                                   {"impuddlfax", "PuddlFax"},
                                   {"imrenzoquillby", "Renzo Quillby"},
                                   {"imzaffo", "Zaffo"},
                                   {"imtorki", "Torki"},
                                   {"imsplatzo", "Splatzo"},
                                   {"imdaxtholme", "Dax Tholme"},
                                   {"imswirlex", "Swirlex"},
                                   {"imroviveru", "Pel Varnsby"},
                                   {"impelvarnsby", "Pel Varnsby"},
                                   {"imquinnardsby", "Quinn Ardsby"},
                                   {"imlunasynth", "LunaSYNTH"},
                                   {"imvivuzirod", "Cpt. Fragfeast"},
                                   {"imblastoboy", "BlastoBoy"},
                                   {"imshadoe", "SHADOE"},
                                   {"imquikratz", "QuikRatz"},
                                   {"imtinhammer", "TinHammer"},
                                   {"imnalo", "Nalo"},
                                   {"imwarbeetle", "WarBeetle"},
                                   {"imfizzo", "Fizzo"}};

constexpr const char* kCowCode = "hazebun";
// Serves twice: as the code to type and as the text that showFlashingScreen writes over and over.
constexpr const char* kFlashingCode = "qZK";

}  // namespace

// The whole text must match, case included, so "qzk" does not start the flashing screen.
void checkHiddenCodes(const std::string& menuChoice) {
  // Every comparison is made, none skipped after a match.
  for (const Greeting& g : kGreetings)
    if (menuChoice == g.code) showGreeting(g.displayName);
  if (menuChoice == kCowCode) showCow();
  if (menuChoice == kFlashingCode) showFlashingScreen();
}

void showGreeting(const std::string& displayName) {
  clearScreen();
  setTextColor(13);
  writeText("H41L ");
  writeText(displayName);
  writeLine(", J00 0WN!");
  writeLine("4CTU4LLY, J00 PR0B4BLY D0N'T, BUT H41L");
  writeLine("JU5T F0R TH3 H3CK 0F 1T!  H3R3, H4V3");
  // The literal is split after the escape because a hex escape takes in every hex digit that
  // follows: joined up, the B and the 3 would become part of the number, which would no longer fit
  // a char.
  writeLine(
      "\x9A"
      "B3RM4N M0D3. :)");  // byte 154 is the letter U-umlaut of the PC's character set
  writeLine("");
  gameState().ubermanMode = true;
  writeLine("PU5H 4 K3Y B3C4U53 J00R L337!");
  waitForKey();
}

// Sets no colour of its own, unlike the greeting, so the picture comes out in whichever text
// colour is current.
void showCow() {
  clearScreen();
  for (const char* text : {"                          /       \\    ____         ",
                           "                          \\ _____ /  /      \\      ",
                           "       ____________________| 0 0 |  |  M00!  |    ",
                           "     /                     | ___ |   \\ _____/   ",
                           "    |/\\____________________ Y___Y   _//         ",
                           "    |  || ||           || ||                 ",
                           "    |  || ||           || ||                  ",
                           "    ^  || ||           || ||                  ",
                           "       || ||           || ||                  ",
                           "       /\\ /\\           /\\ /\\                     ",
                           "       ~~ ~~           ~~ ~~                   ",
                           "                                              "})
    writeLine(text);
  waitForKey();
}

void showFlashingScreen() {
  clearScreen();
  // A reader hears one line, not the code written without end.
  nameScreen("A flashing screen", "The screen flashes " + std::string(kFlashingCode) +
                                      " in every colour; Escape ends it.");
  for (;;) {
    // The draw gives 0 to 16 but the mode has colours 0 to 15: a 16 wraps round to 0, as the
    // four colour bits of a VGA attribute would.
    setTextColor(roll(16, 0) % 16);
    writeLine(kFlashingCode);
    if (pollKey() == "\x1b") break;
  }
  clearScreen();
  setTextColor(7);
}
