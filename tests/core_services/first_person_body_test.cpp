/*
 * Plays a player body through whole engine frames and checks its needs, damage, death, walking,
 * looking and weapon flag. The fixture builds a tagged object with a camera child, adds the
 * component and counts deaths through its callback. Tests write fields or input, run frames of
 * 0.02 s and read the state back. An axis written straight to the engine's input holds over many
 * frames, while pointer moves and taps go through the feeder for a single one.
 */
#include "core/services/first_person_body.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "core/physics/character_body.h"
#include "core/physics/collider.h"
#include "core/scene/engine.h"
#include "core/services/first_person_weapon.h"
#include "core/services/service_kinds.h"

namespace hg::test {
namespace {

// Run(1) is 50 frames of this length and Run(0.02f) a single one, which the death tests rely on.
constexpr float kDt = 0.02f;

/// Feeds one frame's input (pointer deltas and taps last one frame only).
class OneFrameInput : public InputFeeder {
 public:
  std::function<void(Input&)> next;
  void Feed(Input& input, Engine&) override {
    // The slot is emptied before the callback runs, so one callback serves one frame, and a
    // callback may install its successor without losing it.
    if (next) std::exchange(next, nullptr)(input);
  }
};

class BodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry is global and SetUp comes before each test, so registering must bear being
    // repeated within one process.
    RegisterServiceKinds(TypeRegistry::Global());
    engine.set_inputFeeder(&feeder);
    SceneObject& o = engine.CreateObject("Player");
    o.set_tag("Player");
    o.transform().set_position({0, 1.05f, 0});
    camera = &engine.CreateObject("Camera", &o);
    camera->transform().set_localPosition({0, 0.8f, 0});
    body = o.Add<FirstPersonBody>();
    body->onDeath = [this] { ++deaths; };
  }
  void Run(float seconds) {
    // Rounded, not cut: a quotient that lands just under a whole number would otherwise lose a
    // frame.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) {
      engine.Frame(kDt);
    }
  }
  SceneObject& Box(Vec3 position, Vec3 size) {
    SceneObject& o = engine.CreateObject("Box");
    o.transform().set_position(position);
    o.Add<BoxCollider>()->size = size;
    return o;
  }

  // Declared before the engine, and so destroyed after it, because the engine is given a pointer
  // to it.
  OneFrameInput feeder;
  Engine engine;
  SceneObject* camera = nullptr;
  FirstPersonBody* body = nullptr;
  int deaths = 0;
};

TEST_F(BodyTest, HungerAndThirstRiseAndHurtOnlyAtTheirMaximum) {
  Box({0, -0.5f, 0}, {40, 1, 40});
  Run(2);
  EXPECT_NEAR(body->hungerPoints(), 2 * body->hungerRate, 0.05f);
  EXPECT_NEAR(body->thirstPoints(), 2 * body->thirstRate, 0.05f);
  EXPECT_FLOAT_EQ(body->hitPoints(), 100);

  // Hunger is still low here, so one need at its maximum is enough to cost hit points.
  body->set_thirstPoints(100);
  Run(1);
  EXPECT_FLOAT_EQ(body->thirstPoints(), 100) << "capped";
  EXPECT_NEAR(body->hitPoints(), 100 - body->starveDamageRate, 0.05f);
  engine.set_timeScale(0);
  const float paused = body->hitPoints();
  Run(1);
  EXPECT_FLOAT_EQ(body->hitPoints(), paused) << "scaled time";
}

TEST_F(BodyTest, DeathBelowOneHitPointFiresOnceUntilRevived) {
  body->set_hungerPoints(100);
  body->starveDamageRate = 50;
  body->set_hitPoints(3);
  // One frame costs 50 * 0.02 = 1 point and leaves about 2, so no death yet; the second that
  // follows takes the body below 1.
  Run(0.02f);
  EXPECT_EQ(deaths, 0);
  Run(1);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(body->dead());
  body->ApplyDamage(10);
  Run(1);
  EXPECT_EQ(deaths, 1);

  body->Revive();
  EXPECT_FLOAT_EQ(body->hitPoints(), 100);
  EXPECT_FLOAT_EQ(body->hungerPoints(), 0);
  EXPECT_FALSE(body->dead());
  // Leaves 0.5 points: above zero, yet below the limit of 1. No frame runs before the check, so
  // ApplyDamage itself must raise the callback.
  body->ApplyDamage(99.5f);
  EXPECT_EQ(deaths, 2) << "at once, from the damage";
}

TEST_F(BodyTest, InvulnerabilityBlocksDamageAndDeath) {
  body->SetInvulnerable(true);
  body->set_hungerPoints(100);
  body->ApplyDamage(60);
  Run(1);
  EXPECT_FLOAT_EQ(body->hitPoints(), 100);
  body->set_hitPoints(0.5f);  // a direct write is not damage
  Run(0.1f);
  EXPECT_EQ(deaths, 0);
  body->SetInvulnerable(false);
  Run(0.02f);
  EXPECT_EQ(deaths, 1);
}

TEST_F(BodyTest, WrittenValuesStayWithinTheLimits) {
  struct Case {
    float written, read;
  };
  // NaN compares false with both limits, so a plain clamp would let it through; it has to read as
  // 0.
  const Case cases[] = {{50, 50}, {150, 100}, {-5, 0}, {std::nanf(""), 0}};
  for (const Case& c : cases) {
    body->set_hungerPoints(0);
    body->set_hungerPoints(c.written);
    EXPECT_FLOAT_EQ(body->hungerPoints(), c.read) << c.written;
  }
  // A filler of 30 on hunger 50 and thirst 80.
  body->set_hungerPoints(50);
  body->set_thirstPoints(80);
  body->set_hungerPoints(body->hungerPoints() - 30);
  body->set_thirstPoints(body->thirstPoints() - 30);
  EXPECT_FLOAT_EQ(body->hungerPoints(), 20);
  EXPECT_FLOAT_EQ(body->thirstPoints(), 50);
}

TEST_F(BodyTest, WalksOnTheFloorStopsAtAWallAndJumps) {
  Box({0, -0.5f, 0}, {40, 1, 40});
  Box({0, 1.5f, 3}, {10, 3, 1});  // face at z = 2.5
  ASSERT_NE(body->sceneObject().Find<CharacterBody>(), nullptr) << "added on creation";
  // Lets the body settle on the floor, whose top is at y = 0, before its standing height is taken
  // as the reference.
  Run(0.5f);
  const float standing = body->transform().position().y;
  engine.input().SetAxis("Vertical", 1);
  // 12.5 frames round up to 13, so the way is 13 * 0.02 * 4 = 1.04 m, within the tolerance.
  Run(0.25f);
  EXPECT_NEAR(body->transform().position().z, 1.0f, 0.1f) << "4 m/s";
  Run(2);
  EXPECT_NEAR(body->transform().position().z, 2.0f, 0.05f) << "radius 0.5 from the face";
  EXPECT_NEAR(body->transform().position().y, standing, 0.05f);

  engine.input().SetAxis("Vertical", 0);
  feeder.next = [](Input& input) { input.TapButton("Jump"); };
  Run(0.2f);
  EXPECT_GT(body->transform().position().y, standing + 0.5f);
  Run(2);
  EXPECT_NEAR(body->transform().position().y, standing, 0.05f);
}

TEST_F(BodyTest, LooksWithThePointerAxesAndClampsThePitch) {
  Box({0, -0.5f, 0}, {40, 1, 40});
  feeder.next = [](Input& input) {
    input.SetAxis("Mouse X", 45);  // 90 degrees at sensitivity 2
    input.SetAxis("Mouse Y", 100);
  };
  engine.Frame(kDt);
  EXPECT_NEAR(body->yaw(), 90, 1e-3f);
  EXPECT_FLOAT_EQ(body->pitch(), body->maxPitch);
  // Yaw goes to the body and pitch to the camera: at 90 degrees the body faces along x with no
  // tilt, while the camera's forward y above 0.9 means a pitch of more than about 64 degrees.
  const Vec3 facing = body->transform().forward();
  EXPECT_NEAR(facing.x, 1, 1e-4f);
  EXPECT_GT(camera->transform().forward().y, 0.9f) << "looks up";

  engine.input().SetAxis("Vertical", 1);
  Run(0.5f);
  EXPECT_GT(body->transform().position().x, 1.0f) << "walks where it faces";
}

TEST_F(BodyTest, WeaponsCarryAHaveWeaponFlag) {
  SceneObject& gun = engine.CreateObject("Gun", camera);
  auto* weapon = gun.Add<FirstPersonWeapon>();
  body->weapons.push_back(weapon);
  EXPECT_FALSE(body->HasAnyWeapon());
  const ComponentKind* kind = TypeRegistry::Global().FindKind("FirstPersonWeapon");
  ASSERT_NE(kind, nullptr);
  // The operation is looked up by name and argument type and invoked through the registry. Being
  // in the weapons list does not count as having a weapon; the flag set by this call does.
  const OpInfo* op = kind->FindOp("SetHaveWeapon", ArgType::Bool);
  ASSERT_NE(op, nullptr);
  OpArg arg;
  arg.b = true;
  op->invoke(*weapon, arg);
  EXPECT_TRUE(body->HasAnyWeapon());
}

}  // namespace
}  // namespace hg::test
