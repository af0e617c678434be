// SPDX-License-Identifier: MIT
// Stars scattered by a repeatable chance.
#include "sky.h"

// Draws repeatable numbers from a 64-bit state that moves on with each call, and places stars with
// them. The top 24 bits are used because a float holds them exactly, which keeps the result below
// 1.
float Chance::unit() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void scatterStars(Canvas& canvas, Chance& chance, int count,
                  const std::function<bool(float x, float y)>& allowed,
                  const std::function<Rgb(float brightness)>& colour) {
  for (int i = 0; i < count; ++i) {
    const float x = chance.between(0, static_cast<float>(canvas.width()));
    const float y = chance.between(0, static_cast<float>(canvas.height()));
    const float brightness = chance.unit();
    // Tested after all three draws, so a rejected star uses up as many numbers as a painted one
    // and the others stay where they are. It is not replaced.
    if (!allowed(x, y)) continue;
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    const Rgb c = colour(brightness);
    canvas.block(px, py, 1, c);
    if (i % 10 == 0) {
      canvas.block(px - 1, py, 1, c);
      canvas.block(px + 1, py, 1, c);
      canvas.block(px, py - 1, 1, c);
      canvas.block(px, py + 1, 1, c);
    }
  }
}
