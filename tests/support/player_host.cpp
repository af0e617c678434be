// SPDX-License-Identifier: MIT
// The test player's answers to each screen of the game.
#include "support/player_host.h"

#include <regex>
#include <stdexcept>

#include "platform/pc/machine.h"
#include "platform/pc/screen_text.h"

namespace {

bool has(const std::string& screen, const char* text) {
  return screen.find(text) != std::string::npos;
}

// The number after a status line's label, e.g. "(P)istol:  32"; -1 when the line is not there.
int statusValue(const std::string& screen, const std::string& label) {
  std::smatch m;
  if (!std::regex_search(screen, m, std::regex("(^|\n)" + label + " +(-?[0-9]+)"))) return -1;
  return std::stoi(m[2]);
}

}  // namespace

void PlayerHost::pollInput(Keyboard& keyboard, int) {
  // The player looks at the screen of the run as it is now, whether a frame was handed over or not.
  const Display& shown = pc().display;
  if (typing_.empty()) {
    const std::string typed = decide(screenText(shown), shown.cursorRow());
    for (char c : typed) typing_.push_back(Key{std::string(1, c)});
  }
  if (typing_.empty()) {
    elapsedMs_ += 10;
    if (++quietPolls_ > 10'000'000)
      throw std::runtime_error("the test player found nothing to do on:\n" + screenText(shown));
    return;
  }
  quietPolls_ = 0;
  elapsedMs_ += 150;
  keyboard.push(typing_.front());
  typing_.pop_front();
  ++keysGiven_;
}

std::string PlayerHost::nextStep() {
  static const char kSteps[] = "8246";
  walk_ = walk_ * 1103515245u + 12345u;
  return std::string(1, kSteps[(walk_ >> 16) & 3]);
}

std::string PlayerHost::fightCommand(const std::string& screen) const {
  const bool soldier = has(screen, "-=- Soldier -=-");
  if (soldier && plan_.loseSoldierFights) return "x\r";
  if (has(screen, "(I)tems!")) return statusValue(screen, "Health:") < 40 ? "i\r" : "g\r";
  if (statusValue(screen, "\\(P\\)istol:") >= 4) return "p\r";
  if (statusValue(screen, "\\(U\\)zi:") >= 6) return "u\r";
  if (statusValue(screen, "\\(S\\)hotgun ammo:") >= 1) return "s\r";
  return "c\r";
}

std::string PlayerHost::decide(const std::string& screen, int cursorRow) {
  if (has(screen, "5) Exit") && cursorRow >= 9) {
    idle_ = 0;
    steps_ = 0;
    return (menuLine_ < plan_.menuLines.size() ? plan_.menuLines[menuLine_++] : std::string("5")) +
           "\r";
  }
  if (has(screen, "1) Single player"))
    return (newGameLine_ < plan_.newGameLines.size() ? plan_.newGameLines[newGameLine_++]
                                                     : std::string("1")) +
           "\r";
  if (has(screen, "qZK")) return ++idle_ >= plan_.flashingPolls ? "\x1b" : "";
  if (has(screen, "C O N C O U R S E")) {
    if (++idle_ <= plan_.pollsBetweenSteps) return "";
    idle_ = 0;
    if (plan_.stepsPerGame > 0 && steps_ >= plan_.stepsPerGame) return "\x1b";
    ++steps_;
    if (plan_.saveEvery > 0 && steps_ % plan_.saveEvery == 0) return "s";
    return nextStep();
  }
  if (has(screen, "(?)") && has(screen, "-=- Brax -=-")) return fightCommand(screen);
  if (has(screen, "You found") || has(screen, "Press a key to fight.")) return "\r";
  // Every other screen waits for a key: the pictures, the notices, the greeting, the cow, a
  // kill, a run away, the death screen, a stop.
  return " ";
}
