// SPDX-License-Identifier: MIT
// The signal handlers of the terminal host: they only give the terminal back, re-raise, or note.
#pragma once

#include <string>

namespace terminal_signals {

// What a handler notes on the self-pipe for the I/O loop.
inline constexpr char kResized = 'w';    // the terminal changed size
inline constexpr char kContinued = 'c';  // the game runs again after a suspension: redraw

// Opens the self-pipe and installs the handlers: SIGINT, SIGTERM, SIGHUP, SIGQUIT and the crash
// signals restore the terminal and re-raise; SIGTSTP restores and stops; SIGCONT takes the
// terminal again and notes kContinued; SIGWINCH notes kResized. Also registers the restore to run
// at exit. Returns false with a reason when the pipe cannot be made.
bool install(std::string& error);

// The read end of the self-pipe (non-blocking), or -1.
int pipeFd();

// Puts back the handlers found by install and closes the pipe.
void remove();

}  // namespace terminal_signals
