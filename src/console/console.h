// SPDX-License-Identifier: MIT
// The text console: the ten operations every screen of the game is built from, and the fatal stop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/offers.h"

// Clears every row, the last included, to colour 0 and puts the cursor at row 1, column 1.
void clearScreen();
// Sets the colour of the characters written from now on; outside the mode's range the run
// ends with "Illegal function call".
void setTextColor(int colour);
// Moves the cursor (1-based, row first); outside the screen the run ends with
// "Illegal function call".
void moveCursor(int row, int col);
// Writes the text at the cursor by the output rules; writeLine adds a line end.
void writeText(std::string_view text);
void writeLine(std::string_view text);
// Writes the integer text form of the value as one piece; writeNumberLine adds a line end.
void writeNumber(std::int16_t value);
void writeNumberLine(std::int16_t value);
// Writes the prompt (and "? " when askMark), lets the player edit one line and returns the one
// field read from it, at most 255 characters. Asks again with "Redo from start" while the
// line does not read as one field. Ctrl+C or Ctrl+Break ends the run.
std::string readLine(std::string_view prompt, bool askMark);
// Tells the host the answers the next readLine or waitForKey takes, from where the menu or
// prompt is defined; they stand for that one input. Any other line may still be typed.
void offerAnswers(Offers offers);
// The waiting key at once: empty when none, one character, or character 0 and a scan code.
std::string pollKey();
// Waits for any key and discards it; a key typed ahead ends the wait at once.
void waitForKey();
// Tells the host what the screen is, for those who cannot see it: its label ("Main menu") and,
// for a screen whose lines say little read one by one, the one line a reader hears instead.
// Each clear begins a screen without a name. Changes nothing on the screen.
void nameScreen(std::string_view label, std::string_view summary = {});
// The fatal stop: writes the message with the program's location, waits for a key and ends
// the run.
[[noreturn]] void fatalStop(std::string_view message);
