/*
 * Runs rigid bodies and a character against a stepped physics world and checks where they end up.
 * Bodies are pushed or given a velocity and travel during Step(), while the character travels
 * inside Move() itself, which collides and slides before it returns. Poses written through a
 * transform reach the physics world at the next Step(), so a test that places something by hand
 * steps before it relies on the new pose.
 */
#include "tests/core_physics/physics_fixture.h"

namespace hg::test {
namespace {

class BodyTest : public PhysicsTest {
 protected:
  // Gravity is off, so a body drifts only as the test pushes it.
  SceneObject& Floating(Vec3 position, float mass = 1) {
    SceneObject& o = engine.CreateObject("Body");
    o.transform().set_position(position);
    auto* rb = o.Add<RigidBody>();
    rb->useGravity = false;
    rb->mass = mass;
    o.Add<SphereCollider>();
    return o;
  }
};

TEST_F(BodyTest, ImpulseChangesVelocityAtOnceByForceOverMass) {
  SceneObject& o = Floating({0, 0, 0}, 2);
  auto* rb = o.Find<RigidBody>();
  rb->Push({0, 0, 4}, PushKind::Impulse);
  EXPECT_NEAR(rb->velocity().z, 2, 1e-5f) << "before any step";
  Step(10);
  // 2 m/s over ten steps of 0.02 s is 0.4 m.
  EXPECT_NEAR(o.transform().position().z, 0.4f, 1e-3f);
  EXPECT_NEAR(rb->velocity().z, 2, 1e-4f) << "no drag, no gravity";
}

TEST_F(BodyTest, RelativeImpulseUsesTheBodysOwnAxes) {
  SceneObject& o = Floating({0, 0, 0});
  // A quarter turn about y points the body's own +z along world +x, so the push has to show up in
  // x.
  o.transform().set_euler({0, 90, 0});
  auto* rb = o.Find<RigidBody>();
  rb->freezeRotation = true;
  rb->AddRelativeForce({0, 0, 1}, PushKind::Impulse);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 0, 1e-4f);
}

TEST_F(BodyTest, ForceActsOverOneStepAndDragSlowsTheBody) {
  SceneObject& o = Floating({0, 0, 0}, 2);
  auto* rb = o.Find<RigidBody>();
  rb->Push({0, 0, 100});  // 50 m/s² for one 0.02 s step
  Step();
  EXPECT_NEAR(rb->velocity().z, 1, 1e-3f);
  // Each step keeps 1 - 5 * 0.02 = 0.9 of the speed. The earlier push lasted one step, so nothing
  // makes up the loss.
  rb->drag = 5;
  Step(10);
  EXPECT_LT(rb->velocity().z, 0.4f);
  EXPECT_GT(rb->velocity().z, 0.2f);  // 0.9^10 ≈ 0.35
}

TEST_F(BodyTest, VelocityWrittenByAScriptIsKept) {
  SceneObject& o = Floating({0, 0, 0});
  auto* rb = o.Find<RigidBody>();
  rb->set_velocity({3, 0, 0});
  Step(5);
  EXPECT_NEAR(o.transform().position().x, 0.3f, 1e-3f);
  rb->set_velocity({});
  Step(5);
  EXPECT_NEAR(o.transform().position().x, 0.3f, 1e-3f);
}

TEST_F(BodyTest, GravityPullsOnlyBodiesThatUseIt) {
  SceneObject& falling = Floating({0, 10, 0});
  falling.Find<RigidBody>()->useGravity = true;
  SceneObject& floating = Floating({5, 10, 0});
  Step(50);  // one second
  // The tolerance covers stepping error: adding speed before moving falls about 5.0 m in 50 steps,
  // against the exact 4.905.
  EXPECT_NEAR(falling.transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(floating.transform().position().y, 10, 1e-4f);
}

TEST_F(BodyTest, ScriptMovingADynamicBodyTeleportsIt) {
  SceneObject& o = Floating({0, 0, 0});
  Step();
  o.transform().set_position({7, 0, 0});
  Step();
  EXPECT_NEAR(o.transform().position().x, 7, 1e-4f);
}

class CharacterTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    // The wall's face is at x = 2.5.
    Box("Wall", {3, 1.5f, 0}, {1, 3, 10});
    SceneObject& player = engine.CreateObject("Player");
    player.transform().set_position({0, 1.05f, 0});
    body_ = player.Add<CharacterBody>();
    // Brings the boxes and the character into the physics world before the first Move().
    Step();
  }
  Vec3 position() const { return body_->transform().position(); }
  CharacterBody* body_ = nullptr;
};

TEST_F(CharacterTest, WalkingIntoAWallStopsAtIt) {
  uint8_t flags = 0;
  // Only the last call's flags are kept, so the character must still be pressing on the wall then.
  // The moves ask for 4 m, twice the free distance; its 0.5 m radius stops it at 2.5 - 0.5 = 2.0.
  for (int i = 0; i < 40; ++i) flags = body_->Move({0.1f, 0, 0});
  EXPECT_NEAR(position().x, 2.0f, 0.03f);
  EXPECT_NE(flags & kCollidedSides, 0);
  EXPECT_NEAR(position().y, 1.05f, 1e-3f);
}

TEST_F(CharacterTest, SlidesAlongAWallWhenWalkingIntoItAtAnAngle) {
  for (int i = 0; i < 40; ++i) body_->Move({0.1f, 0, 0.1f});
  EXPECT_LT(position().x, 2.01f);
  EXPECT_GT(position().z, 3.5f);
}

TEST_F(CharacterTest, GravityLandsItOnTheFloorAndGroundsIt) {
  body_->transform().set_position({0, 3, 0});
  Step();
  float vy = 0;
  for (int i = 0; i < 100; ++i) {
    vy -= 9.81f * kDt;
    body_->Move({0, vy * kDt, 0});
    // Without this reset the fall speed would keep growing on the ground.
    if (body_->isGrounded()) vy = 0;
  }
  EXPECT_TRUE(body_->isGrounded());
  EXPECT_NEAR(position().y, 1.0f, 0.02f);
}

TEST_F(CharacterTest, ClimbsALowStepButNotAHighOne) {
  Box("Step", {-3, 0.1f, 0}, {2, 0.2f, 10});   // 0.2 high, under the 0.3 step offset
  Box("Ledge", {0, 0.3f, -3}, {10, 0.6f, 2});  // 0.6 high
  // The small downward part keeps the character on the ground, so its height follows the step: 1.0
  // + 0.2 = 1.2.
  for (int i = 0; i < 30; ++i) body_->Move({-0.1f, -0.05f, 0});
  EXPECT_LT(position().x, -2.5f);
  EXPECT_NEAR(position().y, 1.2f, 0.03f);
  body_->transform().set_position({0, 1.05f, 0});
  Step();
  for (int i = 0; i < 30; ++i) body_->Move({0, -0.05f, -0.1f});
  // The ledge's face is at z = -2, and the radius leaves the centre at -1.5.
  EXPECT_NEAR(position().z, -1.5f, 0.03f);
}

TEST_F(CharacterTest, PushedOutOfAColliderThatMovedIntoIt) {
  SceneObject& door = Box("Door", {0.6f, 1, 0}, {0.5f, 2, 2});
  Step();  // the door's new pose reaches the physics world
  body_->Move({0, 0, 0.01f});
  // The door's near face starts at 0.35, 0.15 m inside the character's side at 0.5. A tiny
  // sideways Move() must clear that overlap to within 5 mm.
  const float gap = (door.transform().position().x - 0.25f) - (position().x + 0.5f);
  EXPECT_GE(gap, -0.005f);
}

}  // namespace
}  // namespace hg::test
