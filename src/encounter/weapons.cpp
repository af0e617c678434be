// SPDX-License-Identifier: MIT
// The weapons' table and their shots.
#include "encounter/weapons.h"

#include "console/console.h"
#include "record/run.h"

namespace {

struct Weapon {
  std::int16_t GameState::*ammo;  // none for the club, which always works
  std::int16_t needs;             // fires when the count is at least this
  std::int16_t takes;             // taken per shot
  RollRange hits;
  RollRange damagePerHit;
  const char* middleText;
  const char* shortageMessage;
};

// Indexed by WeaponKind. The uzi fires with 6 rounds yet takes 12, so its count can go below zero.
constexpr Weapon kWeapons[] = {
    {&GameState::pistolAmmo,
     4,
     4,
     {3, 1},
     {3, 20},
     "times with the pistol, taking away",
     "You don't have enough pistol ammo!"},
    {&GameState::shotgunShells,
     1,
     1,
     {9, 11},
     {2, 7},
     "times with the shotgun, taking away",
     "You don't have any shotgun shells!"},
    {&GameState::uziAmmo,
     6,
     12,
     {7, 5},
     {2, 13},
     "times with the uzi, taking away",
     "You don't have enough ammo to shoot the uzi!"},
    {nullptr, 0, 0, {2, 1}, {2, 3}, "times with the club, taking away", nullptr},
};

bool canFire(const Weapon& w) { return w.ammo == nullptr || gameState().*w.ammo >= w.needs; }

}  // namespace

void fireWeapon(WeaponKind kind, const Enemy& enemy, std::int16_t& enemyHealth) {
  const Weapon& w = kWeapons[static_cast<int>(kind)];
  if (canFire(w)) {
    if (w.ammo != nullptr) addTo(gameState().*w.ammo, -w.takes);
    const std::int16_t hits = rollIn(w.hits);
    const std::int16_t damagePerHit = rollIn(w.damagePerHit);
    const auto total = static_cast<std::int16_t>(hits * damagePerHit);
    addTo(enemyHealth, -total);
    writeText(enemy.hitStart);
    writeNumber(hits);
    writeText(w.middleText);
    writeNumber(total);
    writeLine("health");
    writeLine(enemy.hitEnd);
  }
  if (!canFire(w)) writeLine(w.shortageMessage);
}
