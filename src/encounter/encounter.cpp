// SPDX-License-Identifier: MIT
// The encounter: its three draws and the outcome that the kind chooses.
#include "encounter/encounter.h"

#include "console/console.h"
#include "console/random.h"
#include "encounter/enemies.h"
#include "encounter/fight.h"
#include "encounter/finds.h"
#include "record/run.h"

void runEncounter() {
  run().fight.runAwayFailed = false;
  clearScreen();
  // All three draws are made whatever the outcome, fights included.
  const std::int16_t kind = roll(13, 0);
  const std::int16_t clips = roll(2, 0);
  const std::int16_t shells = roll(4, 3);
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 13:
      runFight(kSlaveDriver);
      return;
    case 4:
    case 5:
    case 6:
      runFight(kSoldier);
      return;
    default:
      giveFind(kind, clips, shells);
      // The wait is a typed line, shown without a prompt and thrown away.
      offerAnswers({{"\r", "Go on"}});
      readLine("", false);
      return;
  }
}
