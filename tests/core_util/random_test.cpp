/*
 * Checks the seeded random generator: its raw sequence, its reduction to int and float ranges, and
 * its behaviour at the limits of both types. The generator is state shared through static calls,
 * so every test seeds it first and does not depend on which tests ran before. After seeding, the
 * order and number of draws decide each result.
 */
#include "core/util/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace hg {
namespace {

// The published first outputs of PCG32 for seed 42 on stream 54: a build on any platform that
// reproduces them runs the same algorithm bit for bit.
TEST(RandomTest, RawSequenceMatchesReference) {
  Random::Seed(42);
  const std::array<uint32_t, 6> expected = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                            0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
  for (const uint32_t value : expected) EXPECT_EQ(Random::NextUInt(), value);
}

// Golden draws through every reduction, so a 32-bit build proves the same results.
TEST(RandomTest, GoldenDrawsForSeed) {
  // All draws below continue one stream, so adding, removing or reordering one changes the
  // expected values after it.
  Random::Seed(7);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(Random::Range(0, 10));
  EXPECT_EQ(ints, (std::vector<int>{6, 4, 0, 7, 7, 4, 8, 7}));
  // This span is 4294967295, more than an int can hold.
  EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), 214143286);
  EXPECT_EQ(Random::Value(), 0.656620741f);
  EXPECT_EQ(Random::Range(-2.5f, 4.0f), -2.04294825f);
}

TEST(RandomTest, SameSeedSameSequence) {
  // Mixes int and float draws so both reductions must repeat; ints up to 1000 in size convert to
  // float exactly.
  const auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 100; ++i) {
      out.push_back(static_cast<float>(Random::Range(-1000, 1000)));
      out.push_back(Random::Range(0.0f, 1.0f));
    }
    return out;
  };
  Random::Seed(123456789u);
  const auto first = draw();
  Random::Seed(123456789u);
  EXPECT_EQ(draw(), first);
  Random::Seed(123456790u);
  EXPECT_NE(draw(), first);
}

struct IntBounds {
  int min;
  int max;
};

class RandomIntBoundsTest : public ::testing::TestWithParam<IntBounds> {};

TEST_P(RandomIntBoundsTest, StaysInHalfOpenRange) {
  const auto [min, max] = GetParam();
  Random::Seed(1);
  bool saw_min = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(min, max);
    ASSERT_GE(v, min);
    // An empty range may return only min: for {5, 2} the limit is 6, so v must be 5. min + 1 is
    // evaluated only for such rows, which therefore must not start at INT_MAX.
    ASSERT_LT(v, max > min ? max : min + 1);
    saw_min |= v == min;
  }
  // Narrow ranges must reach their lower end.
  if (static_cast<int64_t>(max) - min <= 10) {
    // With at most ten values, 2000 draws missing min would be next to impossible for an even
    // spread; the fixed seed makes the outcome repeatable.
    EXPECT_TRUE(saw_min);
  }
}

const IntBounds kIntBounds[] = {{0, 1},
                                {0, 2},
                                {-5, 5},
                                {3, 3},
                                {5, 2},
                                {-10, -9},
                                {INT_MIN, INT_MAX},
                                {INT_MAX - 1, INT_MAX},
                                {0, 100},
                                {INT_MIN, 0},
                                {-1, INT_MAX}};

INSTANTIATE_TEST_SUITE_P(Table, RandomIntBoundsTest, ::testing::ValuesIn(kIntBounds));

TEST(RandomTest, EmptyIntRangeReturnsMinWithoutDrawing) {
  Random::Seed(9);
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(4, -4), 4);
  // If either empty range had consumed a draw, this would be the second or third output after the
  // seed instead of the first.
  const uint32_t next = Random::NextUInt();
  Random::Seed(9);
  EXPECT_EQ(Random::NextUInt(), next);
}

TEST(RandomTest, SmallIntRangeIsEven) {
  Random::Seed(2024);
  std::array<int, 3> counts{};
  for (int i = 0; i < 30000; ++i) ++counts[static_cast<size_t>(Random::Range(0, 3))];
  // The standard deviation of each count is about 82, so 500 leaves some six deviations of room.
  for (const int c : counts) EXPECT_NEAR(c, 10000, 500);
}

struct FloatBounds {
  float min;
  float max;
};

class RandomFloatBoundsTest : public ::testing::TestWithParam<FloatBounds> {};

TEST_P(RandomFloatBoundsTest, StaysInClosedRange) {
  const auto [min, max] = GetParam();
  // Bounds may come reversed: {5, -5} is checked as -5..5. Equal bounds leave a single allowed
  // value.
  const float lo = min < max ? min : max;
  const float hi = min < max ? max : min;
  Random::Seed(5);
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::Range(min, max);
    ASSERT_GE(v, lo);
    ASSERT_LE(v, hi);
  }
}

// The span of the -3.4e38..3.4e38 row is 6.8e38, beyond the largest float, so a plain max - min in
// float would become infinity.
const FloatBounds kFloatBounds[] = {{0.0f, 1.0f},     {-1.0f, 1.0f},   {0.1f, 0.3f},
                                    {2.0f, 2.0f},     {5.0f, -5.0f},   {-3.4e38f, 3.4e38f},
                                    {1e-30f, 2e-30f}, {100.0f, 100.5f}};

INSTANTIATE_TEST_SUITE_P(Table, RandomFloatBoundsTest, ::testing::ValuesIn(kFloatBounds));

}  // namespace
}  // namespace hg
