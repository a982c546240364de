/*
 * Starts moves and turns on a child object and checks its pose after a counted number of frames.
 * Tweens are started through static calls, and the engine's TweenSystem advances them in each
 * frame by scaled time and drops the finished ones from its count. Tables cover durations, easing
 * curves and pairs of angles; the remaining tests cover tweens that run together, are killed or
 * lose their target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/scene/engine.h"
#include "core/tween/tween_kinds.h"
#include "core/tween/tween_system.h"
#include "core/tween/tweens.h"

namespace hg::test {
namespace {

// A sixtieth is not exact in binary, so 60 of these may add up to slightly less than a second;
// arrival is therefore checked with one frame to spare.
constexpr float kDt = 1.0f / 60.0f;

// Distance between two angles in degrees, the short way round.
float AngleGap(float a, float b) {
  // Whole turns are dropped first, then the smaller arc is taken: 350 and 10 differ by 340, so the
  // gap is 20.
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360 - d);
}

class TweenTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  // The references below are initialised from the engine in this order, so it must stay the first
  // member and the parent must precede its child.
  Engine engine;
  SceneObject& parent = engine.CreateObject("Rig");
  SceneObject& obj = engine.CreateObject("Box", &parent);
  Transform& t = obj.transform();
};

struct MoveCase {
  float seconds;
  int frames_to_arrive;
};

class MoveArrives : public TweenTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveArrives, AtTheTargetAfterItsTime) {
  // With the parent raised by 1, a target wrongly taken as local would end at y = 2.
  parent.transform().set_position({0, 1, 0});  // world target, not local
  Tweens::Move(t, {6, 1, 0}, GetParam().seconds);
  Frames(GetParam().frames_to_arrive);
  // Compared exactly: the final step must land on the target itself, not on a sum of small steps.
  EXPECT_EQ(t.position(), (Vec3{6, 1, 0}));
  EXPECT_EQ(engine.system<TweenSystem>().activeCount(), 0);
}

// One second takes 60 + 1 frames and a quarter takes 15 + 1. Zero and negative durations arrive in
// the first frame.
INSTANTIATE_TEST_SUITE_P(Durations, MoveArrives,
                         ::testing::ValuesIn(std::vector<MoveCase>{
                             {1, 61}, {0.25f, 16}, {0, 1}, {-1, 1}}));

TEST_F(TweenTest, MoveIsLinearInScaledTimeAtFrameRate) {
  Tweens::Move(t, {6, 0, 0}, 1);
  Frames(30);  // half a second of 1/60 s frames: no per-frame rounding may slow it
  EXPECT_NEAR(t.position().x, 3, 0.01f);
  engine.set_timeScale(0);
  Frames(120);
  EXPECT_NEAR(t.position().x, 3, 0.01f);
  engine.set_timeScale(2);
  // 16 frames at double speed make 32/60 s, a little more than the half second still to go.
  Frames(16);
  EXPECT_EQ(t.position().x, 6);
}

struct EaseCase {
  const char* name;
  float x_at_half_time;  // of a move from 0 to 1
};

class EaseShape : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseShape, NamedEasesFromSceneDataShapeTheWay) {
  RegisterTweenKinds(TypeRegistry::Global());
  const EnumKind* kind = TypeRegistry::Global().FindEnum("Ease");
  ASSERT_NE(kind, nullptr);
  const int* value = kind->Find(GetParam().name);
  ASSERT_NE(value, nullptr);
  Tweens::Move(t, {1, 0, 0}, 1, static_cast<Ease>(*value));
  // Halves are exact in binary, so two such frames make exactly one second and the end can be
  // compared without tolerance.
  engine.Frame(0.5f);
  EXPECT_NEAR(t.position().x, GetParam().x_at_half_time, 1e-3);
  engine.Frame(0.5f);
  EXPECT_EQ(t.position().x, 1);
}

// At half time InQuad gives 0.5 * 0.5 = 0.25 and OutQuad 1 - 0.25 = 0.75; the symmetric curves
// cross the middle. The names double as test names, so they must stay plain identifiers.
INSTANTIATE_TEST_SUITE_P(Eases, EaseShape,
                         ::testing::ValuesIn(std::vector<EaseCase>{{"Linear", 0.5f},
                                                                   {"InQuad", 0.25f},
                                                                   {"OutQuad", 0.75f},
                                                                   {"InOutQuad", 0.5f},
                                                                   {"InOutSine", 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RotateCase {
  float from;
  float to;
  float half_way;
};

class RotateShortest : public TweenTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateShortest, TurnsTheShorterWayRound) {
  const RotateCase c = GetParam();
  t.set_euler({0, c.from, 0});
  Tweens::Rotate(t, {0, c.to, 0}, 1);
  const float span = AngleGap(c.from, c.to);
  for (int i = 1; i <= 61; ++i) {
    Frames(1);
    // Never further from the start than the short way's length allows.
    ASSERT_LE(AngleGap(t.euler().y, c.from), span + 0.01f) << "frame " << i;
    if (i == 30) {
      EXPECT_NEAR(AngleGap(t.euler().y, c.half_way), 0, 0.5f);
    }
  }
  EXPECT_NEAR(AngleGap(t.euler().y, c.to), 0, 1e-3);
}

// From 350 to 10 the way is 20 degrees through 0, not 340 back. From 0 to 270 it is 90 backwards,
// so halfway is -45, that is 315. Equal angles must not move at all.
INSTANTIATE_TEST_SUITE_P(Angles, RotateShortest,
                         ::testing::ValuesIn(std::vector<RotateCase>{
                             {350, 10, 0}, {10, 350, 0}, {0, 270, 315}, {90, 90, 90}}));

TEST_F(TweenTest, MoveAndRotateRunTogetherOnOneTransform) {
  Tweens::Move(t, {0, 0, 4}, 1);
  // The turn ends at half time while the move goes on, so finishing one must not end the other.
  Tweens::Rotate(t, {0, 0, 90}, 0.5f);
  Frames(61);
  EXPECT_EQ(t.position(), (Vec3{0, 0, 4}));
  EXPECT_NEAR(AngleGap(t.euler().z, 90), 0, 1e-3);
}

TEST_F(TweenTest, KillLeavesThePoseWhereItIs) {
  const TweenHandle h = Tweens::Move(t, {6, 0, 0}, 1);
  Frames(30);
  EXPECT_TRUE(Tweens::IsActive(h));
  Tweens::Kill(h);
  EXPECT_FALSE(Tweens::IsActive(h));
  const float x = t.position().x;
  Frames(60);
  EXPECT_EQ(t.position().x, x);
  Tweens::Kill(h);  // stale: harmless
  Tweens::Kill(TweenHandle{});
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
  const TweenHandle h = Tweens::Move(t, {6, 0, 0}, 1);
  Tweens::Rotate(t, {0, 180, 0}, 1);
  // The child goes with its parent, so from here on the test reads the handle and the count and
  // leaves the transform alone.
  engine.Destroy(parent);
  Frames(2);
  EXPECT_FALSE(Tweens::IsActive(h));
  EXPECT_EQ(engine.system<TweenSystem>().activeCount(), 0);
}

}  // namespace
}  // namespace hg::test
