// SPDX-License-Identifier: MIT
// The screen after the hero was killed in a fight.
#pragma once

// Shows "You were killed!" and waits for a key; the main menu follows.
void showDeathScreen();
