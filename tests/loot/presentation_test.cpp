/*
 * Tests the components that only affect how loot looks: one removes an object when its particle
 * effect is over, one turns an object toward a camera, and one spins and bobs it. Each test steps
 * whole frames of 0.125 s and then compares the transform, or the object's survival, with a value
 * worked out by hand. Loop bounds and expected sums depend on that frame length.
 */
#include <cmath>

#include "core/render/particle_effect.h"
#include "loot/destroy_particle_system.h"
#include "loot/look_at_camera.h"
#include "loot/spin_and_bounce.h"
#include "tests/loot/loot_fixture.h"

namespace hg::test {
namespace {

class PresentationTest : public LootTest {};

struct EffectCase {
  const char* name;
  bool with_effect;
  bool on_a_child;
  bool loop;
  bool removed_after_two_seconds;
};

class DestroyParticleSystemTest : public LootTest,
                                  public ::testing::WithParamInterface<EffectCase> {};

TEST_P(DestroyParticleSystemTest, RemovesTheObjectOnceItsEffectHasStopped) {
  const EffectCase& c = GetParam();
  SceneObject& o = engine.CreateObject("Effect");
  if (c.with_effect) {
    // The effect sits either on the object itself or on a child; in both cases the object `o` is
    // the one that has to go.
    SceneObject& holder = c.on_a_child ? engine.CreateObject("Burst", &o) : o;
    ParticleEffect& effect = *holder.Add<ParticleEffect>();
    effect.loop = c.loop;
    effect.duration = 0.5f;
    effect.startLifetime = 0.5f;
    effect.Play();
  }
  o.Add<DestroyParticleSystem>();
  // `o` may be destroyed during the runs below, so from here on only the Ref is used.
  const Ref<SceneObject> ref = &o;
  // The effect emits for 0.5 s and a particle lives 0.5 s, so it can last until about 1 s. At 0.5
  // s the object must still be there, and at 2 s in total a finished one must be gone.
  Run(0.5f);
  // Without an effect the object may already be gone at this point, so its survival is not
  // checked.
  if (c.with_effect) {
    EXPECT_TRUE(Alive(ref)) << c.name << ": particles still out";
  }
  Run(1.5f);
  EXPECT_EQ(Alive(ref), !c.removed_after_two_seconds) << c.name;
}

const EffectCase kEffectCases[] = {
    {"a finished effect goes", true, false, false, true},
    {"a looping effect stays for ever", true, false, true, false},
    {"a finished effect on a child", true, true, false, true},
    {"a looping effect on a child", true, true, true, false},
    {"no effect: nothing to wait for", false, false, false, true},
};
INSTANTIATE_TEST_SUITE_P(Effects, DestroyParticleSystemTest, ::testing::ValuesIn(kEffectCases));

/// Forward axis of `t` as seen toward `point`: 1 when it points straight at it.
float Facing(const Transform& t, Vec3 point) {
  const Vec3 to = point - t.position();
  // Scales the offset to length 1, so the dot product is the cosine of the angle. `point` must
  // differ from the position of `t`, or this divides by zero.
  return Dot(t.forward(), to * (1 / Length(to)));
}

TEST_F(PresentationTest, LookAtCameraFacesTheMainCameraWhenUnset) {
  SceneObject& other = engine.CreateObject("Other");
  // A camera that is not marked as main, created first, so that simply taking the first camera
  // found would fail.
  other.Add<Camera>();
  other.transform().set_position({-9, 0, 0});
  SceneObject& cam = engine.CreateObject("Main");
  cam.Add<Camera>()->main = true;
  cam.transform().set_position({4, 3, -2});
  LookAtCamera& look = *engine.CreateObject("Sign").Add<LookAtCamera>();
  engine.Frame(kDt);
  // The main camera that was found is also stored in the component's own field.
  EXPECT_EQ(look.targetCamera.get(), cam.Find<Camera>());
  EXPECT_NEAR(Facing(look.transform(), {4, 3, -2}), 1, 1e-5f);
  cam.transform().set_position({-4, 0, 6});
  engine.Frame(kDt);
  EXPECT_NEAR(Facing(look.transform(), {-4, 0, 6}), 1, 1e-5f) << "every frame by default";
}

TEST_F(PresentationTest, LookAtCameraOnceKeepsItsFirstRotation) {
  SceneObject& cam = engine.CreateObject("Main");
  Camera& camera = *cam.Add<Camera>();
  cam.transform().set_position({0, 0, 5});
  LookAtCamera& look = *engine.CreateObject("Sign").Add<LookAtCamera>();
  // Assigned by hand, as this camera is not marked as main. Both fields are set after Add, so the
  // component has to read them no earlier than its first frame.
  look.targetCamera = &camera;
  look.alwaysLookAt = false;
  engine.Frame(kDt);
  EXPECT_NEAR(Facing(look.transform(), {0, 0, 5}), 1, 1e-5f);
  // Having turned once, the component switches itself off, so moving the camera afterwards has no
  // effect.
  EXPECT_FALSE(look.enabled());
  const Quat first = look.transform().rotation();
  cam.transform().set_position({5, 0, 0});
  Run(0.5f);
  EXPECT_EQ(look.transform().rotation(), first);
}

// A 3D text reads from behind its forward axis: an offset of half a turn makes it readable.
TEST_F(PresentationTest, LookAtCameraAppliesItsOffsetAfterFacing) {
  SceneObject& cam = engine.CreateObject("Main");
  cam.Add<Camera>()->main = true;
  cam.transform().set_position({0, 0, -5});
  LookAtCamera& look = *engine.CreateObject("Sign").Add<LookAtCamera>();
  look.offsetRotation = {0, 180, 0};
  engine.Frame(kDt);
  // Facing the camera points forward along -z, and the half turn brings it to +z, directly away
  // from the camera, hence -1.
  EXPECT_NEAR(Facing(look.transform(), {0, 0, -5}), -1, 1e-5f);
  look.offsetRotation = {0, 90, 0};
  engine.Frame(kDt);
  // The offset starts from the facing direction again in each frame: -z is a yaw of 180 degrees,
  // and 90 more gives 270, which is -x. Added on top of the previous rotation, it would end at +x.
  EXPECT_NEAR(Dot(look.transform().forward(), {-1, 0, 0}), 1, 1e-5f);
}

TEST_F(PresentationTest, LookAtCameraWithoutACameraKeepsItsRotation) {
  LookAtCamera& look = *engine.CreateObject("Sign").Add<LookAtCamera>();
  look.transform().set_localEuler({0, 30, 0});
  const Quat before = look.transform().rotation();
  Run(0.25f);
  EXPECT_EQ(look.transform().rotation(), before);
}

struct SpinCase {
  const char* name;
  float spinRate;
  float bounceAmount;
  bool turns;
  bool bobs;
};

class SpinAndBounceTest : public LootTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinAndBounceTest, SpinsAndBobsByItsSettings) {
  const SpinCase& c = GetParam();
  SpinAndBounce& s = *engine.CreateObject("Coin").Add<SpinAndBounce>();
  s.spinRate = c.spinRate;
  s.bounceAmount = c.bounceAmount;
  // Four frames: a rate of 90 degrees per second gives a yaw of 45.
  Run(0.5f);
  const float height = s.transform().position().y;
  const float yaw = s.transform().euler().y;
  EXPECT_EQ(yaw > 1, c.turns) << c.name << " yaw " << yaw;
  // With the default amount the four steps add up to about 0.0074, well above this threshold.
  EXPECT_EQ(std::fabs(height) > 1e-4f, c.bobs) << c.name << " height " << height;
  if (c.turns) {
    EXPECT_NEAR(yaw, c.spinRate * 0.5f, 0.01f) << c.name;
  }
  if (c.bobs) {
    // The sum of the steps: sin(t × 3) × amount / 100 at t = 0.125 .. 0.5.
    float expected = 0;
    // Every frame adds its sine step to the height instead of setting it, so the result depends on
    // the number of frames as well as the time.
    for (int f = 1; f <= 4; ++f) expected += std::sin(0.125f * f * 3) * (c.bounceAmount / 100);
    EXPECT_NEAR(height, expected, 1e-5f) << c.name;
  }
}

const SpinCase kSpinCases[] = {
    {"defaults only bob", 0, 0.25f, false, true},
    {"no bounce only spins", 90, 0, true, false},
    {"both", 90, 0.25f, true, true},
};
INSTANTIATE_TEST_SUITE_P(Settings, SpinAndBounceTest, ::testing::ValuesIn(kSpinCases));

// A paused game holds scaled time still; the bob would otherwise push the object the same way
// in every frame.
TEST_F(PresentationTest, SpinAndBounceMovesNothingWhilePaused) {
  SpinAndBounce& s = *engine.CreateObject("Coin").Add<SpinAndBounce>();
  s.spinRate = 90;
  // Stops at t = 0.25, where sin(0.75) is about 0.68 and not zero. If the bob ran on while paused,
  // the 16 frames below would raise the object by about 0.027.
  Run(0.25f);
  const Vec3 position = s.transform().position();
  const Quat rotation = s.transform().rotation();
  engine.set_timeScale(0);
  Run(2);
  EXPECT_EQ(s.transform().position(), position);
  EXPECT_EQ(s.transform().rotation(), rotation);
}

}  // namespace
}  // namespace hg::test
