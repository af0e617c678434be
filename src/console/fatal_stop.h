// SPDX-License-Identifier: MIT
// The two ways a run stops on the console: the fatal stop and the break.
#pragma once

#include <string>
#include <string_view>

// The message line of the fatal stop: the message, the module and a code location.
std::string fatalStopLine(std::string_view message);
// The break of Ctrl+C or Ctrl+Break in a line input: "*Break*", then the wait and the end.
[[noreturn]] void breakStop();
