// SPDX-License-Identifier: MIT
// Numbers and chance: rounding, the one random generator and the dice roll.
#pragma once

#include <cstdint>

#include "platform/pc/host.h"

// The generator's state: 24 bits, 327680 (050000h) at program start, before seeding. One run
// owns one (see record/run.h).
struct Dice {
  std::uint32_t state = 327680;
};

// The dice of the run going on.
Dice& dice();
// Makes these the dice that dice() and every draw use (null: none). Only the owner of a run
// calls it.
void useDice(Dice* dice);

// The integer nearest to x, halves to the even neighbour (2.5 -> 2, -1.5 -> -2).
std::int16_t roundToInt(double x);
// Advances the generator one step and returns the new state / 2^24, in [0, 1).
float randomUnit();
// Seeds the generator from the local time of day; run once at program start.
void seedRandomFromClock();
// The seeding itself, from a given time of day.
void seedRandomFrom(TimeOfDay time);
// roundToInt(randomUnit() * scale + offset): every chance decision of the game.
std::int16_t roll(int scale, int offset);

// The 24-bit generator state of the run's dice.
std::uint32_t randomState();
void setRandomState(std::uint32_t state);
