// SPDX-License-Identifier: MIT
// Taking the terminal over and giving it back: raw mode, the alternate screen, the cursor.
#pragma once

#include <string>

// One terminal is taken over at a time; its saved settings live here so that the signal
// handlers can give it back.
namespace terminal_setup {

// Saves the terminal's settings (the first step, before anything changes). Returns false with a
// one-line reason when inFd or outFd is not a terminal.
bool save(int inFd, int outFd, std::string& error);

// The set-up chain, each step recorded as it is done: raw mode (no echo, no line editing, Ctrl+C
// and Ctrl+\ as keys, Ctrl+Z still suspends), then the alternate screen with the cursor hidden,
// autowrap off and the screen cleared. Async-signal-safe, so a handler may enter again after a
// suspension.
void enter();

// Undoes the recorded steps in reverse order: ends any frame in progress, resets the colours,
// autowrap and cursor, leaves the alternate screen, restores the saved settings (dropping unread
// input). Idempotent and async-signal-safe; does nothing before save or after it has run.
void restore();

// Whether the terminal is taken over now.
bool entered();

// Forgets the saved terminal after a final restore; save may be called again.
void release();

}  // namespace terminal_setup
