// SPDX-License-Identifier: MIT
// One random encounter of the walk: a find of supplies or a fight.
#pragma once

// Clears the screen, makes the encounter's three draws (kind, clips, shells, always all three)
// and gives the find or runs the fight that the kind chooses. Returns after a find (and a typed
// line), a kill, a run away or the hero's death (gameState().dead set). A soldier kill that
// completes the mission shows "end.bmp" and ends the run instead of returning.
void runEncounter();
