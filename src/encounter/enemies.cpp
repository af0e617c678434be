// SPDX-License-Identifier: MIT
// The two enemies' texts, hit points and draws.
#include "encounter/enemies.h"

#include "console/random.h"

// Holds the data that sets the two fights apart and draws numbers from its ranges. runFight takes
// one constant record and counts hit points down in its own copy of startHealth, so each fight
// starts afresh. Because roll rounds to nearest, the ends of a range come up about half as often
// as the values between: {4, 10} gives 10 to 14, with 10 and 14 the rarer.
std::int16_t rollIn(RollRange range) { return roll(range.scale, range.offset); }

// The slave driver never kills: his fight goes on whatever the hero's health.
const Enemy kSlaveDriver{
    .openingLine = "You encountered a Phorpolian slave driver!",
    .typedLineAtOpening = false,
    .startHealth = 130,
    .nameLine = "the slave driver.",
    .hitStart = "You hit the slave driver",
    .hitEnd = "from the slave driver.",
    .uberGibLine =
        "You put on your \x9A"
        "ber-cape and run at the slave driver,",
    .weakAttackLine = "The slave driver attacked you with his whip, taking",
    .weakDamage = {4, 4},
    .laserAttackLine = "The slave driver attacked you with his laser, taking",
    .laserDamage = {4, 10},
    .heading = "-=- Slave driver -=-",
    .experienceGain = {2, 2},
    .killLine = "You killed the slave driver!",
    .canKillHero = false,
    .canEndMission = false,
};

// Experience from slave drivers counts too, but the mission completes only on a soldier kill that
// leaves the total at 160 or more.
const Enemy kSoldier{
    .openingLine = "You encountered a Phorpolian soldier!",
    .typedLineAtOpening = true,
    .startHealth = 160,
    .nameLine = "the soldier.",
    .hitStart = "You hit the soldier",
    .hitEnd = "from the soldier.",
    .uberGibLine =
        "You put on your \x9A"
        "ber-cape and run at the soldier,",
    .weakAttackLine = "The soldier attacked you with his spike, taking",
    .weakDamage = {4, 10},
    .laserAttackLine = "The soldier attacked you with his laser, taking",
    .laserDamage = {4, 14},
    .heading = "-=- Soldier -=-",
    .experienceGain = {2, 3},
    .killLine = "You killed the soldier!",
    .canKillHero = true,
    .canEndMission = true,
};
