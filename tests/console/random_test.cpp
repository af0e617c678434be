// SPDX-License-Identifier: MIT
// Numbers and chance: rounding, the generator's known values, seeding and the shape of a roll.
#include <gtest/gtest.h>

#include "console/random.h"
#include "support/start_machine.h"

namespace {

// The state whose next step is the given state: the step inverted modulo 2^24.
std::uint32_t stateBefore(std::uint32_t next) {
  std::uint32_t inverse = 1;
  for (int i = 0; i < 5; ++i) inverse = inverse * (2 - 16598013u * inverse);  // Newton, mod 2^32
  return ((next - 12820163u) * inverse) & 0xFFFFFF;
}

// A fresh run for each test: its dice as at program start.
struct Random : ::testing::Test {
  ScriptedHost host;
  void SetUp() override { startMachine(host); }
};

TEST(RoundToInt, NearestWithHalvesToEven) {
  const std::pair<double, int> cases[] = {{0.5, 0},    {1.5, 2},   {2.5, 2},   {6.5, 6},
                                          {-0.5, 0},   {-1.5, -2}, {-2.5, -2}, {3.0, 3},
                                          {2.4999, 2}, {2.5001, 3}};
  for (const auto& [x, n] : cases) EXPECT_EQ(roundToInt(x), n) << x;
}

TEST_F(Random, StartsAt327680AndStepsByTheFormula) {
  EXPECT_EQ(randomState(), 327680u);
  const float u = randomUnit();
  EXPECT_EQ(randomState(), (327680u * 16598013u + 12820163u) & 0xFFFFFFu);
  EXPECT_EQ(u, static_cast<float>(randomState()) / 16777216.0f);
}

TEST_F(Random, SeedingFromTheTimeOfDay) {
  seedRandomFrom(TimeOfDay{12, 0, 0, 50});  // 43200.5 seconds after midnight
  EXPECT_EQ(randomState(), 0x58F500u);

  // At midnight the seed word is 0 and the first draw is the increment alone.
  startMachine(host);
  seedRandomFrom(TimeOfDay{0, 0, 0, 0});
  EXPECT_EQ(randomState(), 0u);
  EXPECT_EQ(randomUnit(), 12820163.0f / 16777216.0f);

  // Only bits 8 to 23 are replaced.
  setRandomState(0x1234AB);
  seedRandomFrom(TimeOfDay{12, 0, 0, 50});
  EXPECT_EQ(randomState(), 0x58F5ABu);
}

TEST_F(Random, RollAtTheHalfwayState) {
  for (const auto& [scale, expected] : {std::pair{3, 2}, std::pair{13, 6}}) {
    setRandomState(stateBefore(1u << 23));
    EXPECT_EQ(roll(scale, 0), expected);
    EXPECT_EQ(randomState(), 1u << 23);
  }
}

TEST_F(Random, FullPeriodVisitsEveryStateAndRollHasHalfWeightEnds) {
  setRandomState(0);
  std::uint32_t counts[3] = {};
  for (std::uint32_t i = 0; i < (1u << 24); ++i) ++counts[roll(2, 0)];
  EXPECT_EQ(randomState(), 0u);  // the period is the whole 2^24
  // k / 2^23 rounds to 0 for k <= 2^22 (the half rounds to even), to 2 from 3 x 2^22 on.
  EXPECT_EQ(counts[0], (1u << 22) + 1);
  EXPECT_EQ(counts[2], 1u << 22);
  EXPECT_EQ(counts[1], (1u << 24) - counts[0] - counts[2]);
}

TEST_F(Random, RollRangesWithOffset) {
  setRandomState(12345);
  int low = 100, high = -100;
  for (int i = 0; i < 20000; ++i) {
    const int r = roll(4, 3);
    low = std::min(low, r);
    high = std::max(high, r);
  }
  EXPECT_EQ(low, 3);
  EXPECT_EQ(high, 7);
}

}  // namespace
