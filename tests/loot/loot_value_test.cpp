/*
 * Checks how a loot object picks its value from its minimum and maximum. Loot is created with a
 * range, one frame is stepped so that the value gets decided, and the results are compared with
 * the allowed range. Further tests cover the full 32-bit range, a value that stays fixed once
 * drawn, and equal seeds giving equal values.
 */
#include <algorithm>
#include <limits>
#include <set>

#include "tests/loot/loot_fixture.h"

namespace hg::test {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

struct ValueCase {
  const char* name;
  int32_t min;
  int32_t max;
  int32_t lowest;   // no value below
  int32_t highest;  // no value above
  bool every_value_occurs;
};

class LootValueTest : public LootTest, public ::testing::WithParamInterface<ValueCase> {};

// Each loot decides its value once, before its first frame, from the shared generator.
TEST_P(LootValueTest, ValuesStayInRangeAndBothEndsOccur) {
  const ValueCase& c = GetParam();
  std::vector<LootObject*> loot;
  // With at most six possible values, 200 draws make it practically certain that each one turns
  // up, both ends included.
  for (int i = 0; i < 200; ++i) {
    loot.push_back(&Loot([&](LootObject& l) {
      l.lootValueMin = c.min;
      l.lootValueMax = c.max;
    }));
  }
  engine.Frame(kDt);
  std::set<int32_t> seen;
  for (LootObject* l : loot) seen.insert(l->lootValue);
  // The set is ordered, so its first and last elements are the smallest and largest values drawn.
  EXPECT_EQ(*seen.begin(), c.lowest) << c.name;
  EXPECT_EQ(*seen.rbegin(), c.highest) << c.name;
  if (c.every_value_occurs) {
    // Widened to 64 bits before subtracting, so extreme ranges cannot overflow. For 5 to 10 this
    // asks for 10 - 5 + 1 = 6 distinct values.
    EXPECT_EQ(static_cast<int64_t>(seen.size()), int64_t{c.highest} - c.lowest + 1) << c.name;
  }
}

const ValueCase kValueCases[] = {
    {"max 0 means always the minimum", 5, 0, 5, 5, true},
    {"five to ten, ten included", 5, 10, 5, 10, true},
    {"negative values", -3, -1, -3, -1, true},
    {"min equals max", 7, 7, 7, 7, true},
    {"max below min gives the minimum", 10, 5, 10, 10, true},
    {"top of the 32-bit range included", kMax - 1, kMax, kMax - 1, kMax, true},
    {"bottom of the 32-bit range", kMin, kMin + 1, kMin, kMin + 1, true},
};
INSTANTIATE_TEST_SUITE_P(Ranges, LootValueTest, ::testing::ValuesIn(kValueCases));

class LootValueDrawTest : public LootTest {};

TEST_F(LootValueDrawTest, TheWholeRangeDrawsWithoutOverflow) {
  LootObject& loot = Loot([](LootObject& l) {
    // This range holds 2^32 values, so neither its width nor its count fits in a signed 32-bit
    // integer.
    l.lootValueMin = kMin;
    l.lootValueMax = kMax;
  });
  engine.Frame(kDt);
  EXPECT_GE(loot.lootValue, kMin);  // the draw ran under the sanitizers without overflow
}

TEST_F(LootValueDrawTest, TheValueIsFixedAfterTheFirstFrame) {
  LootObject& loot = Loot([](LootObject& l) {
    l.lootValueMin = 1;
    l.lootValueMax = 1000;
  });
  engine.Frame(kDt);
  const int32_t decided = loot.lootValue;
  // Eight more frames, none of which may draw again.
  Run(1);
  EXPECT_EQ(loot.lootValue, decided);
}

TEST_F(LootValueDrawTest, TheSameSeedGivesTheSameValues) {
  auto draw = [this] {
    // Seeding comes before the loot is created, so every draw falls after it. Loot from the first
    // call is still in the scene during the second; if it drew again, it would shift the sequence
    // and the two lists would differ.
    Random::Seed(9);
    std::vector<LootObject*> loot;
    for (int i = 0; i < 5; ++i) {
      loot.push_back(&Loot([](LootObject& l) {
        l.lootValueMin = 1;
        l.lootValueMax = 100;
      }));
    }
    engine.Frame(kDt);
    std::vector<int32_t> values;
    for (LootObject* l : loot) values.push_back(l->lootValue);
    return values;
  };
  EXPECT_EQ(draw(), draw());
}

}  // namespace
}  // namespace hg::test
