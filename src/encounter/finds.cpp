// SPDX-License-Identifier: MIT
// The finds: pistol clips, uzi clips, shotgun shells, the standard shotgun and a health pack.
#include "encounter/finds.h"

#include "console/console.h"
#include "record/run.h"

namespace {
constexpr int kPistolClipRounds = 12;
constexpr int kUziClipRounds = 24;
constexpr int kShotgunShellsWithGun = 6;
constexpr int kHealthPack = 20;
}  // namespace

namespace {

// "You found", the number found and the text; the count grows by that many items.
void findItems(std::int16_t found, const char* text, std::int16_t& count, int perItem) {
  writeText("You found");
  writeNumber(found);
  writeLine(text);
  addTo(count, perItem * found);
}

}  // namespace

void giveFind(std::int16_t kind, std::int16_t clips, std::int16_t shells) {
  GameState& g = gameState();
  switch (kind) {
    case 0:
    case 7:
      return findItems(clips, "pistol clips.", g.pistolAmmo, kPistolClipRounds);
    case 8:
      return findItems(clips, "uzi clips.", g.uziAmmo, kUziClipRounds);
    // The text's own leading blank follows the number's trailing one: two blanks show.
    case 9:
      return findItems(shells, " shotgun shells.", g.shotgunShells, 1);
    case 10:
      // A second shotgun is still found, and brings its shells.
      writeLine("You found a standard shotgun.");
      g.hasShotgun = 1;
      addTo(g.shotgunShells, kShotgunShellsWithGun);
      return;
    default:
      writeLine("You found a health pack.");
      addTo(g.health, kHealthPack);
      if (g.health > kFullHealth) g.health = kFullHealth;
      return;
  }
}
