// SPDX-License-Identifier: MIT
// The hero's weapons: the pistol, the shotgun, the uzi and the club.
#pragma once

#include <cstdint>

#include "encounter/enemies.h"

enum class WeaponKind { pistol, shotgun, uzi, club };

// Carries out a shot chosen in the turn before: when the weapon can fire, its ammunition is
// taken, hits and damage per hit are drawn, the total comes off enemyHealth and the hit text is
// written. Then a weapon left with less than it needs to fire writes its shortage message, so a
// weapon that cannot fire writes only that.
void fireWeapon(WeaponKind kind, const Enemy& enemy, std::int16_t& enemyHealth);
