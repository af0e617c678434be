// PLACEHOLDER until the picture viewer is built.
#include "picture/show_picture.h"

#include "console/console.h"
#include "platform/machine.h"

void showPicture(const std::string&) {
  clearScreen();
  waitForKey();
  pc().display.setMode(DisplayMode::Vga12);
}
