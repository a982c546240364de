/*
 * Steps the camera, look-at and tween components through frames of 0.125 s and checks the poses
 * they reach. The follow tests rely on known step fractions, the orbit tests on limits, whole-turn
 * wrapping and the two-second return to zero. Each test builds its objects on the fixture's
 * engine, sets public members directly and advances time with Frame or Run, so an input has to be
 * set before the frame that should see it.
 */
#include <cmath>

#include "actors/cam_rotation.h"
#include "actors/camera_follow.h"
#include "actors/look_at.h"
#include "actors/transform_object.h"
#include "actors_fixture.h"

namespace hg::test {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The camera starts 5 up and 10 behind its target; after the first frame (a full step that
// lands on its offset) the target jumps 10 along x and one more frame runs.
struct CatchUpCase {
  const char* name;
  float smoothFactor;  // × the frame time of 0.125 s
  float timeScale;
  // Not read when timeScale is 0; that case compares with the starting pose.
  Vec3 expected;
};

class CatchUpTest : public ActorsTest, public ::testing::WithParamInterface<CatchUpCase> {
 protected:
  // Members are built in this order after the fixture base, so the engine exists before the
  // objects and the camera before the component added to it.
  SceneObject& target = Object("Target");
  SceneObject& camera = Object("Camera", {0, 5, -10});
  cameraFollow& follow = *camera.Add<cameraFollow>();
};

TEST_P(CatchUpTest, StepsTheFractionOfTheWay) {
  const CatchUpCase& c = GetParam();
  follow.TargetOB = &target;
  // 8 × 0.125 = 1, a full step, so the first frame lands exactly on the offset and leaves no
  // height drift.
  follow.SmootFactor = 8;
  engine.Frame(kDt);
  ASSERT_EQ(follow.Z, Vec3(0, 5, -10));
  ASSERT_EQ(camera.transform().position(), Vec3(0, 5, -10));
  const Quat turned = camera.transform().rotation();
  follow.SmootFactor = c.smoothFactor;
  engine.set_timeScale(c.timeScale);
  target.transform().set_position({10, 0, 0});
  engine.Frame(kDt);
  engine.Frame(kDt);  // a second paused frame must not climb either
  if (c.timeScale == 0) {
    EXPECT_EQ(camera.transform().position(), Vec3(0, 5, -10));
    EXPECT_EQ(camera.transform().rotation(), turned);
    return;
  }
  ExpectNear(camera.transform().position(), c.expected);
}

// HalfStepsKeepTheDrift has a fraction of 4 × 0.125 = 0.5: x goes 0, 5, 7.5, and the height goes
// from 5.01 to 5.005, then from 5.015 to 5.0075. A factor of 40 gives 5, yet the expected place is
// the same as for 1, so the fraction is capped.
const CatchUpCase kCatchUpCases[] = {
    // A full step replaces the raised height too.
    {"FullStepJumps", 8, 1, {10, 5, -10}},
    {"MoreThanAFullStepJumps", 40, 1, {10, 5, -10}},
    // Two half steps: the height is raised by 0.01 before each.
    {"HalfStepsKeepTheDrift", 4, 1, {7.5f, 5.0075f, -10}},
    {"PausedMovesNothing", 8, 0, {}},
};
INSTANTIATE_TEST_SUITE_P(Camera, CatchUpTest, ::testing::ValuesIn(kCatchUpCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActorsTest, FollowCameraSettlesAboveItsOffsetAndFacesTheTarget) {
  SceneObject& target = Object("Target");
  SceneObject& camera = Object("Camera", {0, 5, -10});
  auto& follow = *camera.Add<cameraFollow>();
  follow.TargetOB = &target;
  // 480 frames with the default factor of 1; the distance to the fixed point shrinks to 7/8 each
  // frame, so nothing measurable is left.
  Run(60);
  // Fixed point of "raise by 0.01, then step an eighth of the way": 5 + 0.01 × 7.
  EXPECT_NEAR(camera.transform().position().y, 5.07f, 1e-4f);
  const Vec3 towards = Normalized(target.transform().position() - camera.transform().position());
  ExpectNear(camera.transform().forward(), towards);
}

struct OrbitCase {
  const char* name;
  float orbitX, orbitY;
  float afterOneX, afterOneY;
  float afterTwoX, afterTwoY;
};

class OrbitTest : public ActorsTest, public ::testing::WithParamInterface<OrbitCase> {};

TEST_P(OrbitTest, LimitsAndWraps) {
  const OrbitCase& c = GetParam();
  auto& orbit = *Object("Pivot").Add<CamRotation>();
  orbit.orbitX = c.orbitX;
  orbit.orbitY = c.orbitY;
  engine.Frame(kDt);
  EXPECT_FLOAT_EQ(orbit.orbitX, c.afterOneX);
  EXPECT_FLOAT_EQ(orbit.orbitY, c.afterOneY);
  engine.Frame(kDt);
  EXPECT_FLOAT_EQ(orbit.orbitX, c.afterTwoX);
  EXPECT_FLOAT_EQ(orbit.orbitY, c.afterTwoY);
}

// A yaw beyond a full turn moves by one turn per frame, so -725 reads -365 and then -5, while
// exactly 360 is left alone. Pitch is held to the default limits of -20 and 80.
const OrbitCase kOrbitCases[] = {
    {"PitchAboveTheLimit", 0, 100, 0, 80, 0, 80},
    {"PitchBelowTheLimit", 0, -30, 0, -20, 0, -20},
    {"YawAboveATurn", 370, 0, 10, 0, 10, 0},
    {"YawTwoTurnsBelowTakesTwoFrames", -725, 0, -365, 0, -5, 0},
    {"YawAtExactlyATurnStays", 360, 0, 360, 0, 360, 0},
};
INSTANTIATE_TEST_SUITE_P(Orbit, OrbitTest, ::testing::ValuesIn(kOrbitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActorsTest, OrbitReturnsToZeroTwoSecondsAfterTheLastChange) {
  auto& orbit = *Object("Pivot").Add<CamRotation>();
  orbit.orbitReset = true;
  orbit.orbitX = 30;
  Run(15 * kDt);  // the change is seen in frame 1; the timer ends in frame 16
  EXPECT_FLOAT_EQ(orbit.orbitX, 30);
  orbit.orbitY = 10;  // a change of either angle restarts the two seconds
  // Without a restart the first of these frames would be the sixteenth and would zero both angles.
  Run(15 * kDt);
  EXPECT_FLOAT_EQ(orbit.orbitX, 30);
  EXPECT_FLOAT_EQ(orbit.orbitY, 10);
  engine.Frame(kDt);
  EXPECT_FLOAT_EQ(orbit.orbitX, 0);
  EXPECT_FLOAT_EQ(orbit.orbitY, 0);
}

TEST_F(ActorsTest, OrbitWithoutResetKeepsItsAngles) {
  auto& orbit = *Object("Pivot").Add<CamRotation>();
  orbit.orbitX = 30;
  Run(5);
  EXPECT_FLOAT_EQ(orbit.orbitX, 30);
}

TEST_F(ActorsTest, OrbitRotationSmoothsTowardsTheAnglesAndTurnsItsObject) {
  SceneObject& pivot = Object("Pivot");
  auto& orbit = *pivot.Add<CamRotation>();
  orbit.orbitX = 90;
  orbit.orbitY = 30;
  orbit.orbitSmooth = 4;  // half the way per frame of 0.125 s
  engine.Frame(kDt);
  // orbitY is the pitch about x and orbitX the yaw about y, hence the swapped order.
  const Quat wanted = Quat::Euler({30, 90, 0});
  EXPECT_NEAR(Angle(orbit.orbitRotation, Lerp(Quat::identity(), wanted, 0.5f)), 0, 1e-3f);
  EXPECT_EQ(pivot.transform().localRotation(), orbit.orbitRotation);
  Run(3);
  EXPECT_NEAR(Angle(pivot.transform().localRotation(), wanted), 0, 1e-2f);
}

TEST_F(ActorsTest, LookAtFacesTheTargetWithItsUpTowardsWorldLeft) {
  SceneObject& target = Object("Target", {0, 0, 10});
  auto& look = *Object("Prop").Add<LookAt>();
  look.target = &target;
  engine.Frame(kDt);
  ExpectNear(look.transform().forward(), {0, 0, 1});
  ExpectNear(look.transform().up(), {-1, 0, 0});
  // Straight up is where a world-up reference would lie along the view direction; world left is
  // still at right angles to it, so the up vector stays defined.
  target.transform().set_position({0, 10, 0});
  engine.Frame(kDt);
  ExpectNear(look.transform().forward(), {0, 1, 0});
  EXPECT_LT(look.transform().up().x, -0.99f);
}

TEST_F(ActorsTest, TransformObjectTweensToTheMarkerAsItWasAtTheCall) {
  SceneObject& moved = Object("Moved");
  SceneObject& marker = Object("Marker", {4, 0, 0});
  marker.transform().set_euler({0, 90, 0});
  auto& mover = *Object("Mover").Add<TransformObject>();
  mover.obj = &moved;
  mover.pos = &marker;
  mover.time = 2;
  mover.TransformMyObj();
  marker.transform().set_position({-50, 0, 0});
  Run(1);
  ExpectNear(moved.transform().position(), {2, 0, 0});  // linear: half way at half time
  EXPECT_NEAR(moved.transform().euler().y, 45, 1e-2f);
  // 2.25 s in total, past the 2 s duration, so this also shows that the object stays at the end.
  Run(1.25f);
  ExpectNear(moved.transform().position(), {4, 0, 0});
  EXPECT_NEAR(moved.transform().euler().y, 90, 1e-2f);
}

}  // namespace
}  // namespace hg::test
