// Static colliders moved by scripts through their transforms (door leaves swinging on a hinge or
// sliding aside) must block a walking body where they are now, not where they were built.

#include <ostream>
#include <string>

#include "tests/core_physics/physics_fixture.h"

namespace hg::test {
namespace {

constexpr float kFrame = 1 / 60.0f;  // frames shorter than the physics step: some have no step

enum class Motion { Swing, Slide };
// Which object carries the box: the moved one, or a child of it (a leaf under its hinge).
enum class Carrier { MovedObject, ChildOfMoved };

struct LeafCase {
  const char* name;
  Motion motion;
  Carrier carrier;
  bool opening;  // out of the walking path, or into it
};

void PrintTo(const LeafCase& c, std::ostream* os) {
  *os << c.name;
}

class MovingStaticTest : public PhysicsTest, public ::testing::WithParamInterface<LeafCase> {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    SceneObject& door = engine.CreateObject("Door");
    door.transform().set_position({0, 0, 3});
    // The hinge sits at the left edge of a 2 m opening; the leaf spans it when closed.
    flap_ = &engine.CreateObject("Flap", &door);
    flap_->transform().set_localPosition(kHinge);
    const LeafCase& c = GetParam();
    SceneObject* carrier = flap_;
    Vec3 center{1, 1, 0};
    if (c.carrier == Carrier::ChildOfMoved) {
      carrier = &engine.CreateObject("Leaf", flap_);
      carrier->transform().set_localPosition(center);
      center = {};
    }
    auto* box = carrier->Add<BoxCollider>();
    box->size = {2, 2, 0.2f};
    box->center = center;
    SceneObject& player = engine.CreateObject("Player");
    player.transform().set_position({0, 1.05f, 0});
    body_ = player.Add<CharacterBody>();
    Pose(c.opening ? 0 : 1);
    Frame();
  }

  // 0 closed, 1 open: a quarter turn about the hinge away from the body, or 2.2 m to the left.
  void Pose(float t) {
    if (GetParam().motion == Motion::Swing) {
      flap_->transform().set_localRotation(Quat::AngleAxis(-90 * t, Vec3::up()));
    } else {
      flap_->transform().set_localPosition(kHinge + Vec3{-2.2f * t, 0, 0});
    }
  }

  void Frame() { engine.Frame(kFrame); }

  float z() const { return body_->transform().position().z; }

  static constexpr Vec3 kHinge{-1, 0, 0};
  SceneObject* flap_ = nullptr;
  CharacterBody* body_ = nullptr;
};

// The body walks at 3 m/s while the leaf moves over 20 frames: an opening leaf starts once the
// body is pressed against it, a closing one shuts before the body gets there.
TEST_P(MovingStaticTest, WalkingBodyMeetsTheLeafWhereItIsNow) {
  const LeafCase& c = GetParam();
  constexpr int kMoveFrames = 20;
  const int start = c.opening ? 60 : 0;
  for (int i = 0; i < 160; ++i) {
    Frame();
    body_->Move({0, 0, 3 * kFrame});
    if (i == start - 1) {
      ASSERT_NEAR(z(), 2.4f, 0.03f) << "not pressed against the closed leaf";
    }
    if (i >= start && i < start + kMoveFrames) {
      const float t = static_cast<float>(i - start + 1) / kMoveFrames;
      Pose(c.opening ? t : 1 - t);
    }
  }
  if (c.opening) {
    EXPECT_GT(z(), 6.0f) << "stopped by the leaf's old pose";
  } else {
    // The closed leaf's face is at z = 2.9; the capsule's radius is 0.5.
    EXPECT_NEAR(z(), 2.4f, 0.03f) << "walked through the closed leaf";
  }
}

// A leaf that moved in this very frame, before the body moves: the move must already see it.
TEST_P(MovingStaticTest, MoveInTheSameFrameSeesTheNewPose) {
  const LeafCase& c = GetParam();
  body_->transform().set_position({0, 1.05f, 2.2f});  // 0.2 m short of the closed leaf
  Frame();
  Pose(c.opening ? 1 : 0);
  body_->Move({0, 0, 1});
  if (c.opening) {
    EXPECT_NEAR(z(), 3.2f, 1e-3f);
  } else {
    EXPECT_NEAR(z(), 2.4f, 0.03f);
  }
}

// A leaf swung shut onto the body pushes it out to the side the body stood on.
class LeafShuttingTest : public MovingStaticTest {};

TEST_P(LeafShuttingTest, LeafClosingOntoTheBodyPushesItBack) {
  body_->transform().set_position({0, 1.05f, 2.7f});
  Frame();
  Pose(0);
  body_->Move({0, 0, 0});
  EXPECT_LE(z(), 2.4f + 0.03f);
}

const LeafCase kLeafCases[] = {
    {"SwingOpen", Motion::Swing, Carrier::MovedObject, true},
    {"SlideOpen", Motion::Slide, Carrier::MovedObject, true},
    {"SwingOpenChild", Motion::Swing, Carrier::ChildOfMoved, true},
    {"SlideOpenChild", Motion::Slide, Carrier::ChildOfMoved, true},
    {"SwingShut", Motion::Swing, Carrier::MovedObject, false},
    {"SlideShut", Motion::Slide, Carrier::MovedObject, false},
    {"SwingShutChild", Motion::Swing, Carrier::ChildOfMoved, false},
    {"SlideShutChild", Motion::Slide, Carrier::ChildOfMoved, false},
};

const LeafCase kShutCases[] = {
    {"Swing", Motion::Swing, Carrier::MovedObject, false},
    {"Slide", Motion::Slide, Carrier::MovedObject, false},
    {"SwingChild", Motion::Swing, Carrier::ChildOfMoved, false},
    {"SlideChild", Motion::Slide, Carrier::ChildOfMoved, false},
};

std::string CaseName(const ::testing::TestParamInfo<LeafCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Leaves, MovingStaticTest, ::testing::ValuesIn(kLeafCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Leaves, LeafShuttingTest, ::testing::ValuesIn(kShutCases), CaseName);

// A crate left alone falls asleep; a static leaf a script slides into it must still push it.
class MovedStaticBodyTest : public PhysicsTest {};

TEST_F(MovedStaticBodyTest, LeafMovedIntoASleepingBodyPushesIt) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  SceneObject& crate = engine.CreateObject("Crate");
  crate.transform().set_position({0, 0.5f, 0});
  crate.Add<RigidBody>();
  crate.Add<BoxCollider>();
  SceneObject& leaf = Box("Leaf", {-3, 1, 0}, {0.2f, 2, 2});
  Step(150);  // well past the time a resting body takes to fall asleep
  ASSERT_NEAR(crate.transform().position().x, 0, 1e-3f);
  for (int i = 1; i <= 100; ++i) {
    leaf.transform().set_position({-3 + 0.03f * i, 1, 0});
    Step();
  }
  // The leaf's face ends at x = 0.1: the crate's near face must have gone most of the way there.
  EXPECT_GT(crate.transform().position().x - 0.5f, 0.1f - 0.2f);
}

}  // namespace
}  // namespace hg::test
