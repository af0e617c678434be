// SPDX-License-Identifier: MIT
// The save file "save.bzs".
#pragma once

// Writes the first ten fields of gameState() to "save.bzs", one number text form and CR LF per
// line, replacing the file whole: the old save stays until the new one is complete on disk.
// Shows nothing and changes nothing in gameState(). A failure raises the game's message for its
// cause ("Permission denied", "Disk full", ...) and leaves the old save and no other file.
void saveGame();
