// SPDX-License-Identifier: MIT
// The start-up sequence: seeding, the title line, the pause, the loading bar, the splash pictures.
#include "console/console.h"
#include "console/random.h"
#include "picture/show_picture.h"
#include "shell/shell.h"

void busyDelay(std::int32_t count) {
  // A pure counting loop: the pause is the time the counting takes. The counter is volatile
  // so that the optimiser keeps every step.
  volatile std::int32_t counter = 0;
  while (counter < count) counter = counter + 1;
}

void runStartUp() {
  seedRandomFromClock();
  clearScreen();
  writeLine("Brax Zapov Tardivent:");
  busyDelay(4000000);
  writeLine("Loading: [          ]");
  for (int column = 11; column <= 20; ++column) {
    moveCursor(2, column);
    writeLine(".");
  }
  showPicture("qvr.bmp");
  showPicture("bztrd.bmp");
}
