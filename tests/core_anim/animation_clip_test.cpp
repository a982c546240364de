/*
 * Checks key sampling and clip validation without an engine. Evaluate is called directly on key
 * lists, and Validate on one clip that starts out valid and is then broken in one way at a time.
 */
#include <gtest/gtest.h>

#include "core/anim/animation_clip.h"

namespace hg {
namespace {

struct EvalCase {
  float time;
  float expected_x;
};

class PositionChannel : public ::testing::TestWithParam<EvalCase> {};

// Keys at 1 s (x = 2) and 3 s (x = 6): held outside, linear between.
TEST_P(PositionChannel, HoldsOutsideAndInterpolatesBetweenKeys) {
  const std::vector<PositionKey> keys{{1, {2, 0, 0}}, {3, {6, 0, 0}}};
  EXPECT_FLOAT_EQ(Evaluate(keys, GetParam().time).x, GetParam().expected_x);
}

// At 1.5 s a quarter of the span from 1 to 3 has passed, so x = 2 + 0.25 * 4 = 3.
INSTANTIATE_TEST_SUITE_P(Times, PositionChannel,
                         ::testing::ValuesIn(std::vector<EvalCase>{
                             {0, 2}, {1, 2}, {1.5f, 3}, {2, 4}, {3, 6}, {10, 6}}));

TEST(RotationChannel, InterpolatesTheShorterWay) {
  const std::vector<RotationKey> keys{{0, Quat::Euler({0, 350, 0})}, {1, Quat::Euler({0, 10, 0})}};
  const Vec3 mid = Evaluate(keys, 0.5f).euler();
  // Half way from 350 to 10 the shorter way is 0 (or 360), not 180.
  EXPECT_LT(std::min(std::abs(mid.y), std::abs(mid.y - 360)), 0.01f);
}

TEST(RotationChannel, SingleKeyIsConstant) {
  const Quat q = Quat::Euler({0, 90, 0});
  const std::vector<RotationKey> keys{{0.5f, q}};
  // One time before the key and one after it; neither has a second key to blend with.
  EXPECT_NEAR(Angle(Evaluate(keys, 0), q), 0, 1e-3);
  EXPECT_NEAR(Angle(Evaluate(keys, 7), q), 0, 1e-3);
}

TEST(AnimationClipValidate, RejectsBadLengthsAndKeyTimes) {
  AnimationClip clip("c", 1);
  clip.tracks.push_back({"", {{0, {}}, {1, {}}}, {}});
  EXPECT_TRUE(clip.Validate());

  std::string why;
  // The times fall from 0.5 to 0.2, and the reason given must say so.
  clip.tracks[0].position = {{0.5f, {}}, {0.2f, {}}};
  EXPECT_FALSE(clip.Validate(&why));
  EXPECT_NE(why.find("rise"), std::string::npos);

  clip.tracks[0].position = {{0, {}}, {1.5f, {}}};  // beyond the length
  EXPECT_FALSE(clip.Validate());

  clip.tracks[0].position.clear();
  // With the keys cleared, the negative length is the one fault left.
  clip.length = -1;
  EXPECT_FALSE(clip.Validate());
}

}  // namespace
}  // namespace hg
