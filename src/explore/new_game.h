// One game: instructions, the map, the walk loop and the death screen.
#pragma once

enum class GameEnd { quit, died };

// Runs one game from its instructions to its end: quit after Escape, died after the death
// screen. A completed mission ends the run inside the fight instead.
GameEnd runNewGame();
