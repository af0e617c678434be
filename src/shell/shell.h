// SPDX-License-Identifier: MIT
// The game shell: the flow of the program from start-up to its end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/host.h"
#include "platform/pc/offers.h"
#include "platform/pc/pc_error.h"
#include "record/run.h"

// Runs the whole program on a new run (see Run::start) with this host and set-up, from
// power-on to the end of the run, and says how it ended. The run's display is back on the
// start-up text screen afterwards.
RunEnd runProgram(Host& host, RunSetup setup = {});
// Reads and checks the save the player continues (see readSaveToContinue), or the one in the
// link or file from (see readSaveFrom) when from is not empty, in a run of its own on this
// host, which shows nothing of it: a save that cannot be continued is refused before the run
// that would play it starts. Empty when it can be continued, with its fields in saved and the
// save's bytes in bytes; otherwise the one line that says why.
std::string checkSaveToContinue(Host& host, const FileFolders& folders, GameState& saved,
                                std::string& bytes, std::string_view from = {});
// Checks the bytes of a save a recording of a continued game keeps, as checkSaveToContinue
// checks the file (see saveRefusal): empty when the run can start from it, with its fields in
// saved; otherwise what is wrong, with the line ("line 3: ...").
std::string checkKeptSave(Host& host, const FileFolders& folders, std::string_view bytes,
                          GameState& saved);

void runStartUp();
// Counts a 32-bit counter from 1 up to count and does nothing else.
void busyDelay(std::int32_t count);
[[noreturn]] void runMainMenu();
[[noreturn]] void showFarewell();
void runNewGameMenu();
// Writes each choice as its key, ")" and its label, one a line, and offers them for the line
// the menu reads next.
void writeChoices(const Offers& choices);
void showNotImplemented();
void showMultiplayerNotice();
void checkHiddenCodes(const std::string& menuChoice);
void showGreeting(const std::string& displayName);
void showCow();
void showFlashingScreen();
