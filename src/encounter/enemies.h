// SPDX-License-Identifier: MIT
// The two enemies of the fights: the Phorpolian slave driver and the Phorpolian soldier.
#pragma once

#include <cstdint>

// A draw of roll(scale, offset): offset to offset + scale.
struct RollRange {
  int scale;
  int offset;
};

// One draw in the range: roll(range.scale, range.offset).
std::int16_t rollIn(RollRange range);

// Everything in which the two fights differ.
struct Enemy {
  const char* openingLine;
  bool typedLineAtOpening;  // the opening waits for a typed line (with "? ") instead of a key
  std::int16_t startHealth;
  const char* nameLine;  // ends the failed-escape message
  const char* hitStart;
  const char* hitEnd;
  const char* uberGibLine;
  const char* weakAttackLine;
  RollRange weakDamage;
  const char* laserAttackLine;
  RollRange laserDamage;
  const char* heading;  // the enemy's heading in the status block
  RollRange experienceGain;
  const char* killLine;
  bool canKillHero;    // the hero's health is tested at the start of every turn
  bool canEndMission;  // a kill that brings experience to 160 completes the mission
};

extern const Enemy kSlaveDriver;
extern const Enemy kSoldier;
