// SPDX-License-Identifier: MIT
// The one GameState of the run.
#include "explore/game_state.h"

GameState gameState;
