// SPDX-License-Identifier: MIT
// The signal handlers of the terminal host: they only give the terminal back, re-raise, or note.
#pragma once

#include <string>

namespace terminal_signals {

// What a handler notes on the self-pipe for the I/O loop: the terminal must be measured and drawn
// anew, as it may have changed size, or was handed back during a suspension and taken again.
// Both come to the same: what it shows and its size are no longer known.
inline constexpr char kRedraw = 'r';

// Opens the self-pipe and installs the handlers: SIGINT, SIGTERM, SIGHUP, SIGQUIT and the crash
// signals restore the terminal and re-raise; SIGTSTP restores and stops; SIGCONT takes the
// terminal again and notes kRedraw; SIGWINCH notes kRedraw. Also registers the restore to run
// at exit. Returns false with a reason when the pipe cannot be made.
bool install(std::string& error);

// The read end of the self-pipe (non-blocking), or -1.
int pipeFd();

// Puts back the handlers found by install and closes the pipe.
void remove();

}  // namespace terminal_signals
