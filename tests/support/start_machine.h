// Powers the emulated PC on with the scripted host, for tests of one layer.
#pragma once

#include "platform/host/scripted/scripted_host.h"

// Starts the machine on the host without running the program: the text screen, an empty
// keyboard, the random source as at power-on; the host records the screens.
void startMachine(ScriptedHost& host);
