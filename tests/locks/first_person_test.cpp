/*
 * Drives the first-person look and movement scripts with synthetic axis input and checks the
 * resulting angles, cursor state and body velocity. Look() and Move() build the objects and run
 * one frame, so a test begins with started components. Each further step sets input, runs a frame
 * of kDt and reads the result. Mouse input goes through the feeder and counts for one frame,
 * whereas axes set directly on the engine's input stay until the test changes them.
 */
#include <cmath>

#include "core/physics/rigid_body.h"
#include "locks/looking_script.h"
#include "locks/movement_script.h"
#include "tests/locks/locks_fixture.h"

namespace hg::test {
namespace {

bool Near(Vec3 a, Vec3 b) {
  return Length(a - b) < 1e-4f;
}

class FirstPersonTest : public LocksTest {
 protected:
  /// A character with a camera child that looks; started.
  LookingScript& Look() {
    character = &engine.CreateObject("Character");
    // The camera must be a child: the look script takes its parent as the character, which gets
    // the yaw while the camera gets the pitch.
    camera = &engine.CreateObject("Camera", character);
    LookingScript& look = *camera->Add<LookingScript>();
    engine.Frame(kDt);
    return look;
  }

  /// A body without gravity that moves; started.
  MovementScript& Move() {
    SceneObject& body = engine.CreateObject("Body");
    rb = body.Add<RigidBody>();
    // With gravity off, the velocities compared below come from the script and the test alone.
    rb->useGravity = false;
    MovementScript& move = *body.Add<MovementScript>();
    engine.Frame(kDt);
    return move;
  }

  void Pointer(float x, float y) {
    FrameWith([x, y](Input& in) {
      in.SetAxis("Mouse X", x);
      in.SetAxis("Mouse Y", y);
    });
  }

  SceneObject* character = nullptr;
  SceneObject* camera = nullptr;
  RigidBody* rb = nullptr;
};

TEST_F(FirstPersonTest, LookTakesTheParentLocksTheCursorAndClampsThePitch) {
  LookingScript& look = Look();
  EXPECT_EQ(look.character.get(), character);
  EXPECT_TRUE(look.can_look);
  EXPECT_EQ(engine.input().lockState(), CursorLockMode::Locked);
  EXPECT_FALSE(engine.input().cursorVisible());

  // One axis unit turns by 5 degrees here, so x = 3 gives a yaw of 15.
  Pointer(3, 20);  // 100 degrees up, clamped
  EXPECT_FLOAT_EQ(look.mouseLook.y, 75);
  EXPECT_FLOAT_EQ(look.mouseLook.x, 15);
  EXPECT_GT(camera->transform().forward().y, 0.9f) << "positive Mouse Y tilts the camera up";
  EXPECT_TRUE(
      Near(character->transform().forward(), Quat::AngleAxis(15, Vec3::up()) * Vec3::forward()));
  Pointer(0, 4);
  EXPECT_FLOAT_EQ(look.mouseLook.y, 75) << "further upward movement does nothing";
  // Shows that the stored angle itself is clamped: 75 - 5 = 70. Had the excess been kept, the
  // pitch would stand at 100 + 20 - 5 = 115 and the view would not move yet.
  Pointer(0, -1);
  EXPECT_FLOAT_EQ(look.mouseLook.y, 70);
}

TEST_F(FirstPersonTest, HugeOrEndlessInputLeavesTheAnglesNumbers) {
  LookingScript& look = Look();
  Pointer(3e38f, -3e38f);  // clamped by the input layer
  EXPECT_FLOAT_EQ(look.mouseLook.y, -75);
  EXPECT_LT(std::fabs(look.mouseLook.x), 360) << "the yaw wraps at a full turn";
  look.sensitivity = 3e38f;  // a turn of more than any float is dropped
  Pointer(1000, 1000);
  EXPECT_TRUE(std::isfinite(look.mouseLook.x));
  // The pitch stays at -75 although the pointer moved up, because the oversized turn was dropped
  // rather than clamped to the upper limit.
  EXPECT_FLOAT_EQ(look.mouseLook.y, -75);
  for (int i = 0; i < 100; ++i) Pointer(1000, 0);
  EXPECT_TRUE(std::isfinite(look.mouseLook.x));
  EXPECT_TRUE(std::isfinite(character->transform().forward().x));
}

TEST_F(FirstPersonTest, DisabledLookKeepsItsAngles) {
  LookingScript& look = Look();
  Pointer(2, 1);
  look.DisableLook();
  // Movement while disabled is lost, not saved up: the yaw goes from 10 to 15 after enabling, not
  // to (2 + 10 + 1) x 5 = 65.
  Pointer(10, 10);
  EXPECT_FLOAT_EQ(look.mouseLook.x, 10);
  look.EnableLook();
  Pointer(1, 0);
  EXPECT_FLOAT_EQ(look.mouseLook.x, 15);
  look.UnlockCursor();
  EXPECT_EQ(engine.input().lockState(), CursorLockMode::None);
  EXPECT_TRUE(engine.input().cursorVisible());
}

TEST_F(FirstPersonTest, MovementPushesInOwnAxesAndStopsWithoutInput) {
  MovementScript& move = Move();
  EXPECT_EQ(move.rb.get(), rb);
  rb->sceneObject().transform().set_rotation(Quat::AngleAxis(90, Vec3::up()));
  engine.input().SetAxis("Vertical", 1);
  engine.Frame(kDt);
  // 1 x speed 10 x 0.125 s along the body's forward, which points along world x.
  EXPECT_TRUE(Near(rb->velocity(), {1.25f, 0, 0})) << rb->velocity().x;

  engine.input().SetAxis("Vertical", 0);
  engine.Frame(kDt);
  EXPECT_TRUE(Near(rb->velocity(), Vec3::zero())) << "no input: stopped at once";
}

TEST_F(FirstPersonTest, SpeedIsLimitedAndJumpsLastUntilInputStops) {
  Move();
  rb->set_velocity({0, 0, 6});
  engine.input().SetAxis("Horizontal", 0.5f);
  engine.Frame(kDt);
  // Limited to 2, then pushed by 0.5 x 10 x 0.125 sideways.
  EXPECT_TRUE(Near(rb->velocity(), {0.625f, 0, 2}));

  // The limit is applied before the jump is added, so the upward speed survives this frame and is
  // cut in the next.
  TapKeys({Key::Space});
  EXPECT_GT(rb->velocity().y, 19.f);
  engine.Frame(kDt);
  // The bound is the limit of 2 plus one sideways push of 0.625, at most 2.625.
  EXPECT_LE(Length(rb->velocity()), 2.7f) << "limited again the next frame";
  engine.input().SetAxis("Horizontal", 0);
  engine.Frame(kDt);
  EXPECT_TRUE(Near(rb->velocity(), Vec3::zero()));
}

TEST_F(FirstPersonTest, DisabledMovementHoldsTheBodyStill) {
  MovementScript& move = Move();
  move.DisableMovement();
  engine.input().SetAxis("Vertical", 1);
  for (int i = 0; i < 3; ++i) {
    // Set again before each frame, so that every pass shows the script stopping a moving body and
    // not one already at rest.
    rb->set_velocity({1, 1, 1});
    engine.Frame(kDt);
    EXPECT_TRUE(Near(rb->velocity(), Vec3::zero()));
  }
  move.EnableMovement();
  engine.Frame(kDt);
  // One push of 1 x 10 x 0.125 = 1.25 along world z, as this body is not rotated.
  EXPECT_GT(rb->velocity().z, 1.f);
}

}  // namespace
}  // namespace hg::test
