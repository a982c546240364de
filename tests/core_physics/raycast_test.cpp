/*
 * Casts rays along +z into a row of three boxes and checks which one answers, under different
 * layer masks, lengths, trigger settings and collider states. Cast() reduces a query to the name
 * of the object it reports, so a test can change the scene and compare names. The casts mostly run
 * without a frame in between, so those changes must reach the query at once; only the moved static
 * box is given a step first. The last tests go through the engine's frame instead: the pointer is
 * put at the screen centre, and a ContactLog on the nearest box records being pointed at.
 */
#include "core/render/camera.h"
#include "tests/core_physics/physics_fixture.h"

namespace hg::test {
namespace {

// A row of boxes along +z in front of the origin: Near (z=3), Mid (z=6), Far (z=9), each 1 m
// deep, so their front faces are 2.5, 5.5 and 8.5 m away.
class RaycastTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    near_ = &Box("Near", {0, 0, 3}, {1, 1, 1});
    mid_ = &Box("Mid", {0, 0, 6}, {1, 1, 1});
    far_ = &Box("Far", {0, 0, 9}, {1, 1, 1});
  }
  // The name comes from the hit's sceneObject, which for a collider under a body is the body's
  // object and not the collider's own.
  std::string Cast(uint32_t mask, float max_distance = 100) {
    RayHit hit;
    if (!Physics::Raycast({0, 0, 0}, {0, 0, 1}, max_distance, mask, hit)) return "none";
    return hit.sceneObject->name();
  }
  // The engine owns these objects, so a pointer dangles once its object is destroyed.
  SceneObject* near_ = nullptr;
  SceneObject* mid_ = nullptr;
  SceneObject* far_ = nullptr;
};

TEST_F(RaycastTest, NearestHitWithPointNormalAndDistance) {
  RayHit hit;
  // The direction has length 2. Were it used unscaled, the distance would come out as 1.25 instead
  // of 2.5.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100, kAllLayers, hit))
      << "works before the first step and with a direction that is not unit length";
  EXPECT_EQ(hit.collider, near_->Find<BoxCollider>());
  EXPECT_EQ(hit.body, nullptr);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
}

// Bit n of the mask admits layer n. Far keeps its default layer, and no case expects it.
struct MaskCase {
  const char* name;
  int near_layer;
  int mid_layer;
  uint32_t mask;
  float max_distance;
  const char* expected;
};

class RaycastMaskTest : public RaycastTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMaskTest, LayersAndLength) {
  const MaskCase& c = GetParam();
  near_->set_layer(c.near_layer);
  mid_->set_layer(c.mid_layer);
  EXPECT_EQ(Cast(c.mask, c.max_distance), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastMaskTest,
    ::testing::Values(MaskCase{"AllLayers", 0, 0, kAllLayers, 100, "Near"},
                      MaskCase{"ExcludedLayerIsSeenThrough", 8, 0, ~(1u << 8), 100, "Mid"},
                      MaskCase{"OnlyOneLayer", 8, 9, 1u << 9, 100, "Mid"},
                      MaskCase{"HighestLayer", 31, 0, 1u << 31, 100, "Near"},
                      MaskCase{"EmptyMaskHitsNothing", 0, 0, 0, 100, "none"},
                      MaskCase{"TooShort", 0, 0, kAllLayers, 2.4f, "none"},
                      MaskCase{"JustLongEnough", 0, 0, kAllLayers, 2.6f, "Near"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, TriggersCountAsTheGlobalSettingSays) {
  // Its front face is 1.4 m away, ahead of Near at 2.5 m, so the name tells whether the trigger
  // counted.
  Box("Gate", {0, 0, 1.5f}, {2, 2, 0.2f}, true);
  EXPECT_TRUE(Physics::queriesHitTriggers()) << "default";
  EXPECT_EQ(Cast(kAllLayers), "Gate");
  Physics::set_queriesHitTriggers(false);
  EXPECT_EQ(Cast(kAllLayers), "Near");
  RayHit hit;
  // Asks the world directly, since the explicit argument has to win while the global setting is
  // still off.
  ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, hit, TriggerHits::Collide));
  EXPECT_EQ(hit.sceneObject->name(), "Gate") << "a query may override the setting";
}

TEST_F(RaycastTest, HitOnABodysChildReportsTheBodysObject) {
  SceneObject& crate = engine.CreateObject("Crate");
  crate.transform().set_position({0, 0, 1.5f});
  crate.Add<RigidBody>()->useGravity = false;
  // Without an offset of its own the lid sits at the crate's z = 1.5, and half its 0.2 m depth
  // puts the front face at 1.4 m.
  SceneObject& lid = engine.CreateObject("Lid", &crate);
  lid.set_layer(5);
  auto* box = lid.Add<BoxCollider>();
  box->size = {1, 1, 0.2f};
  RayHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, hit));
  EXPECT_EQ(hit.sceneObject, &crate);
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(hit.body, crate.Find<RigidBody>());
  EXPECT_NEAR(hit.distance, 1.4f, 1e-3f);
  // Only the lid is on layer 5. The ray passes through it although the crate's own layer is still
  // in the mask.
  EXPECT_EQ(Cast(~(1u << 5)), "Near") << "the child's own layer decides";
}

TEST_F(RaycastTest, SwitchedOffColliderIsNotHit) {
  // No step runs between the switch and the cast, in either direction.
  near_->Find<BoxCollider>()->set_enabled(false);
  EXPECT_EQ(Cast(kAllLayers), "Mid");
  near_->Find<BoxCollider>()->set_enabled(true);
  EXPECT_EQ(Cast(kAllLayers), "Near");
}

TEST_F(RaycastTest, MovedStaticColliderIsFoundWhereItWentAfterAStep) {
  // At x = 4 the box spans 3.5 to 4.5, clear of the ray at x = 0.
  near_->transform().set_position({4, 0, 3});
  Step();
  EXPECT_EQ(Cast(kAllLayers), "Mid");
}

TEST_F(RaycastTest, PointerOverGoesToTheObjectUnderTheScreenCentre) {
  SceneObject& camera = engine.CreateObject("Camera");
  camera.Add<Camera>()->main = true;
  auto* body = camera.Add<SphereCollider>();  // the camera's own rig never blocks
  body->radius = 0.3f;
  const Vec2 screen = engine.input().screenSize();
  engine.input().SetPointer({screen.x / 2, screen.y / 2});
  ContactLog& target = Log(*near_);
  Step();
  EXPECT_EQ(target.events, (Events{"over"}));

  bool over_ui = true;
  // The gate captures over_ui by reference, so changing the variable later changes its answer
  // without setting the gate again.
  world().set_pointerOverGate([&] { return over_ui; });
  Step();
  EXPECT_EQ(target.events.size(), 1u) << "the UI holds the pointer";
  // With the gate open again, only the pointer's new place can keep the count at 1.
  over_ui = false;
  engine.input().SetPointer({0, screen.y / 2});  // 53° off axis at 16:9: misses
  Step();
  EXPECT_EQ(target.events.size(), 1u);
}

// The ray is cast only while some live component could hear it; the count follows every way a
// component stops or starts being live.
TEST_F(RaycastTest, PointerOverListenersAreCountedWhileLive) {
  SceneObject& camera = engine.CreateObject("Camera");
  camera.Add<Camera>()->main = true;
  const Vec2 screen = engine.input().screenSize();
  engine.input().SetPointer({screen.x / 2, screen.y / 2});
  EXPECT_EQ(engine.pointerOverListeners(), 0) << "colliders and cameras do not listen";
  ContactLog& target = Log(*near_);
  EXPECT_EQ(engine.pointerOverListeners(), 1);
  target.set_enabled(false);
  EXPECT_EQ(engine.pointerOverListeners(), 0);
  Step();
  EXPECT_TRUE(target.events.empty());
  target.set_enabled(true);
  Step();
  EXPECT_EQ(target.events, (Events{"over"})) << "a listener that comes back is heard at once";
  near_->SetActive(false);
  EXPECT_EQ(engine.pointerOverListeners(), 0) << "an inactive object's listener";
  // Brings the count back to 1, so the second log makes it 2.
  near_->SetActive(true);
  SceneObject& other = engine.CreateObject("Other");
  Log(other);
  EXPECT_EQ(engine.pointerOverListeners(), 2);
  engine.Destroy(other);
  // After Destroy the count is read once a frame has run, while after DestroyNow it must be right
  // immediately.
  Step();
  EXPECT_EQ(engine.pointerOverListeners(), 1) << "a destroyed listener";
  // Leaves both near_ and target dangling, so neither may be used after this.
  engine.DestroyNow(*near_);
  EXPECT_EQ(engine.pointerOverListeners(), 0);
}

}  // namespace
}  // namespace hg::test
