// SPDX-License-Identifier: MIT
// A game folder and a started PC for the tests of the walk, the map and the save file.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/random.h"
#include "explore/walk_loop.h"
#include "platform/pc/machine.h"
#include "platform/pc/screen_text.h"
#include "record/run.h"
#include "support/game_dir.h"
#include "support/start_machine.h"

// The bytes of a map file: the rows given, then empty rows up to 23, each with CR LF.
inline std::string mapFile(const std::vector<std::string>& rows) {
  std::string bytes;
  for (std::size_t i = 0; i < 23; ++i) bytes += (i < rows.size() ? rows[i] : "") + "\r\n";
  return bytes;
}

// A room around the start cell (row 10, column 20): walls above and below, a "*" on the floor
// at column 21 and a wall at column 22.
inline std::vector<std::string> smallRoom() {
  std::vector<std::string> rows(23);
  rows[8] = std::string(22, '-');
  rows[9] = "|" + std::string(19, ' ') + "*|";
  rows[10] = std::string(22, '-');
  return rows;
}

struct WalkTest : ::testing::Test {
  GameDir dir;
  ScriptedHost host;

  void SetUp() override {
    startGame(host);
    dir.write("test.bzm", mapFile(smallRoom()));
  }

  // A new run on this host, its PC as a game finds it after the start-up pictures.
  static void startGame(ScriptedHost& on) {
    startMachine(on);
    pc().display.setMode(DisplayMode::Vga12);
  }

  // The character shown at a screen cell.
  static char cellAt(int row, int col) { return static_cast<char>(pc().display.cell(row, col).ch); }
  static std::vector<std::string> rows() { return screenRows(pc().display); }
};
