// SPDX-License-Identifier: MIT
// The save file: ten lines in the number text forms.
#include "explore/save_game.h"

#include "console/number_form.h"
#include "platform/files/files.h"
#include "platform/pc/machine.h"
#include "record/run.h"

namespace {
constexpr const char* kLineEnd = "\r\n";
}  // namespace

std::string saveBytes(const GameState& g) {
  std::string bytes;
  for (const auto count : kSavedCounts) bytes += integerForm(g.*count) + kLineEnd;
  for (const auto position : kSavedPositions) bytes += singleForm(g.*position) + kLineEnd;
  return bytes;
}

void saveGame() { replaceFile(pc().folders, kSaveFileName, saveBytes(gameState())); }
