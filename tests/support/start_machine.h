// SPDX-License-Identifier: MIT
// Starts a run on a host without running the program, for tests of one layer or of a host.
#pragma once

#include <functional>

#include "platform/host/scripted/scripted_host.h"
#include "platform/pc/host.h"

// Starts a run on the host (Run::start) without running the program: the text screen, an empty
// keyboard, the random source as at power-on; the host records the screens.
void startMachine(ScriptedHost& host);

// Starts the machine on a real host in mode 12h with an "a" on row 9 and the cursor shown after
// it, as while a line is edited, and polls once so that the host shows it.
void startEditingOn(Host& host);

// Lets more than a frame's time pass, makes the change and polls once, as the game's loops do:
// the poll shows the change at once.
void pollAfterAFrame(const std::function<void()>& change);
