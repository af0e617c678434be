// SPDX-License-Identifier: MIT
// The save file: ten lines in the number text forms.
#include "explore/save_game.h"

#include "console/number_form.h"
#include "platform/files.h"
#include "record/run.h"

namespace {
constexpr const char* kSaveFileName = "save.bzs";
constexpr const char* kLineEnd = "\r\n";
}  // namespace

std::string saveBytes(const GameState& g) {
  std::string bytes;
  for (const std::int16_t value :
       {g.health, g.experience, g.pistolAmmo, g.uziAmmo, g.hasShotgun, g.shotgunShells})
    bytes += integerForm(value) + kLineEnd;
  for (const float value : {g.posX, g.posY, g.prevX, g.prevY})
    bytes += singleForm(value) + kLineEnd;
  return bytes;
}

void saveGame() { replaceFile(kSaveFileName, saveBytes(gameState())); }
