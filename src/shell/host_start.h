// SPDX-License-Identifier: MIT
// Starting the host a run plays on: the terminal, the window (here or in the window program)
// or none at all.
#pragma once

#include <memory>
#include <string>

#include "platform/pc/host.h"
#include "shell/command_line.h"

// Opens the host the options ask for. Null when it cannot be opened, with the reason in error.
// For a window in a program built without one, hands the run over to the window program with
// the same arguments (argv) and returns only when that cannot be started.
std::unique_ptr<Host> startHost(const ProgramOptions& options, char** argv, std::string& error);
