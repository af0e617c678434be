// SPDX-License-Identifier: MIT
// The fatal stop and the break: their screens, the key wait and the exit status.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/fatal_stop.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc_error.h"
#include "platform/pc/screen_text.h"
#include "support/start_machine.h"

namespace {

// Checks how a run is stopped from inside the console: by a fatal error, with status 1 and a
// report, or by Ctrl+C during a line input, with status 0 and none. Both stops arrive as a thrown
// RunEnd, so each test catches it and then reads the screen left behind.
TEST(FatalStop, MessageLineLayout) {
  const std::string line = fatalStopLine("File not found");
  // The 9 is the address: four hex digits, a colon and four more.
  ASSERT_EQ(line.size(), std::string("File not found in module BZTRD    at address ").size() + 9);
  EXPECT_EQ(line.substr(0, 45), "File not found in module BZTRD    at address ");
  const std::string where = line.substr(45);
  EXPECT_EQ(where[4], ':');
  for (int i : {0, 1, 2, 3, 5, 6, 7, 8})
    EXPECT_TRUE(std::isxdigit(where[i]) && !std::islower(where[i])) << where;
}

TEST(FatalStop, WritesTheStopDropsTypedAheadKeysAndEndsWithFailure) {
  ScriptedHost host;
  host.type("k");
  startMachine(host);
  pc().display.setMode(DisplayMode::Vga12);
  writeText("map");
  // Were this key kept, it would end the wait and leave the scripted "k" unread.
  pc().keyboard.push(Key{"typed ahead"});
  try {
    fatalStop("Input past end of file");
    FAIL();
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(end.report, fatalStopLine("Input past end of file"));
  }
  EXPECT_EQ(host.keysLeft(), 0u);  // the script's key was the one awaited
  const auto rows = screenRows(pc().display);
  EXPECT_EQ(rows[0], "map");
  EXPECT_EQ(rows[1], fatalStopLine("Input past end of file"));
  EXPECT_EQ(rows[2], "");
  EXPECT_EQ(rows[3], "Hit any key to return to system");
  // Rows count from 0 here and the cursor from 1: the prompt is on row 4, the cursor below it.
  EXPECT_EQ(pc().display.cursorRow(), 5);
}

TEST(Break, CtrlCInALineInputEndsTheRunWithStatusZero) {
  ScriptedHost host;
  // Home puts the cursor on the "a", so a break written at the cursor would show. The "x" answers
  // the final key wait.
  host.type("ab").key(keys::kHome).breakKey().type("x");
  startMachine(host);
  pc().display.setMode(DisplayMode::Vga12);
  try {
    readLine("", false);
    FAIL();
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.report, "");
  }
  const auto rows = screenRows(pc().display);
  EXPECT_EQ(rows[0], "ab*Break*");  // written at the end of the text
  EXPECT_EQ(rows[1], "Hit any key to return to system");
  EXPECT_EQ(host.keysLeft(), 0u);
}

TEST(Break, CtrlCOutsideALineInputIsAnOrdinaryKey) {
  ScriptedHost host;
  host.breakKey();
  startMachine(host);
  EXPECT_EQ(pollKey(), "\x03");
}

}  // namespace
