// SPDX-License-Identifier: MIT
// What the pictures share: a repeatable chance for scattering stars, and the stars themselves.
#pragma once

#include <cstdint>
#include <functional>

#include "canvas.h"

// A small generator that gives the same numbers on every machine, so the pictures come out the
// same each time they are made.
class Chance {
 public:
  explicit Chance(std::uint64_t seed) : state_(seed) {}
  // A number from 0 up to 1.
  float unit();
  float between(float low, float high) { return low + (high - low) * unit(); }

 private:
  std::uint64_t state_;
};

// Scatters `count` stars over the picture where `allowed` says, most of them single pixels and
// every tenth a cross; their brightness comes from `colour` (0 dim to 1 bright).
void scatterStars(Canvas& canvas, Chance& chance, int count,
                  const std::function<bool(float x, float y)>& allowed,
                  const std::function<Rgb(float brightness)>& colour);
