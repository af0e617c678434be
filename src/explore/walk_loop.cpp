// PLACEHOLDER until the walk loop is built.
#include "explore/walk_loop.h"

void resetWalkLoop() {}
GameEnd runWalkLoop() { return GameEnd::quit; }
GameEnd runNewGame() { return GameEnd::quit; }
