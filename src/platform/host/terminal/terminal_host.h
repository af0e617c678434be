// SPDX-License-Identifier: MIT
// The terminal host: the emulated PC shown in the terminal the game was started from.
#pragma once

#include <memory>
#include <string>

#include "platform/pc/host.h"
#include "platform/shared/host_options.h"

// Takes over the terminal on standard input and output (raw mode, the alternate screen, and
// handlers that restore it on every way out); destroying the host restores it. Returns null with
// a one-line reason in error, having written nothing, when either is no terminal or TERM names
// one that cannot move the cursor (TERM=dumb). Pictures come in options.pictures: automatic asks
// the terminal once, at start, for its graphics and cell size (about 100 ms when it does not
// answer), keeping what is typed meanwhile for the game; blocks ask nothing.
std::unique_ptr<Host> openTerminalHost(const HostOptions& options, std::string& error);

// The same on other file descriptors (a pseudo-terminal in tests and measurements). Colours
// follow the COLORTERM and TERM of the environment. Only one terminal host may be open at a time.
std::unique_ptr<Host> openTerminalHostOn(int inFd, int outFd, const HostOptions& options,
                                         std::string& error);
