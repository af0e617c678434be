// SPDX-License-Identifier: MIT
// Choosing the generator state for a test: the first state from which the next draws give the
// results the test needs, found by trying states in turn.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "console/random.h"

// One draw of roll(scale, offset) and what the test needs of it.
struct Draw {
  int scale;
  int offset;
  int value = -1;      // the result it must give; -1 for any
  bool avoid = false;  // when set, any result but value
};

inline Draw any(int scale, int offset) { return {scale, offset}; }
inline Draw is(int scale, int offset, int value) { return {scale, offset, value}; }
inline Draw isNot(int scale, int offset, int value) { return {scale, offset, value, true}; }

// n draws of the same roll that each avoid one value (a walk of n passes without the roll of 4).
inline std::vector<Draw> without(int n, int scale, int offset, int value) {
  return std::vector<Draw>(static_cast<std::size_t>(n), isNot(scale, offset, value));
}

inline std::vector<Draw> operator+(std::vector<Draw> a, const std::vector<Draw>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The first generator state from which the draws come out as asked. The generator is left at
// that state.
inline std::uint32_t stateGiving(const std::vector<Draw>& draws) {
  for (std::uint32_t state = 0; state < (1u << 24); ++state) {
    setRandomState(state);
    bool fits = true;
    for (const Draw& d : draws) {
      if (d.value < 0) {
        roll(d.scale, d.offset);
        continue;
      }
      if ((roll(d.scale, d.offset) == d.value) == d.avoid) {
        fits = false;
        break;
      }
    }
    if (fits) {
      setRandomState(state);
      return state;
    }
  }
  throw std::runtime_error("no generator state gives these draws");
}
