#include "tests/core_physics/physics_fixture.h"

namespace hg::test {
namespace {

class TriggerTest : public PhysicsTest {};

TEST_F(TriggerTest, MovingBodyEntersAndLeavesAndBothSidesHearIt) {
  SceneObject& trigger = Box("Trigger", {0, 0, 0}, {2, 2, 2}, true);
  SceneObject& mover = Mover("Mover", {-5, 0, 0});
  Log(trigger);
  Log(mover);
  Step();
  EXPECT_TRUE(Log(trigger).events.empty());

  mover.transform().set_position({0, 0, 0});
  Step();
  EXPECT_EQ(Log(trigger).events, (Events{"enter:Mover"}));
  EXPECT_EQ(Log(mover).events, (Events{"enter:Trigger"}));

  Step(5);  // staying inside reports nothing more
  EXPECT_EQ(Log(trigger).events.size(), 1u);

  mover.transform().set_position({5, 0, 0});
  Step();
  EXPECT_EQ(Log(trigger).events, (Events{"enter:Mover", "exit:Mover"}));
  EXPECT_EQ(Log(mover).events, (Events{"enter:Trigger", "exit:Trigger"}));
}

TEST_F(TriggerTest, BoundingBoxesOverlappingIsNotEnough) {
  // A sphere near the box's corner: bounding boxes overlap, the shapes do not.
  SceneObject& trigger = Box("Trigger", {0, 0, 0}, {2, 2, 2}, true);
  Mover("Mover", {1.4f, 1.4f, 1.4f}, 0.5f);
  Step(3);
  EXPECT_TRUE(Log(trigger).events.empty());
}

TEST_F(TriggerTest, EachColliderOfOneBodyMakesItsOwnContact) {
  // Contacts are per collider pair: a body of two colliders enters twice and leaves twice, and
  // the body's object hears about both while each part hears about its own.
  SceneObject& trigger = Box("Trigger", {0, 0, 0}, {2, 2, 2}, true);
  SceneObject& body = engine.CreateObject("Body");
  body.transform().set_position({-6, 0, 0});
  body.Add<RigidBody>()->isKinematic = true;
  SceneObject& left = engine.CreateObject("Left", &body);
  SceneObject& right = engine.CreateObject("Right", &body);
  left.transform().set_localPosition({-0.3f, 0, 0});
  right.transform().set_localPosition({0.3f, 0, 0});
  left.Add<SphereCollider>()->radius = 0.2f;
  right.Add<SphereCollider>()->radius = 0.2f;
  for (SceneObject* o : {&trigger, &body, &left, &right}) Log(*o);
  Step();

  body.transform().set_position({0, 0, 0});
  Step();
  EXPECT_EQ(Log(trigger).events, (Events{"enter:Left", "enter:Right"}));
  EXPECT_EQ(Log(body).events, (Events{"enter:Trigger", "enter:Trigger"}));
  EXPECT_EQ(Log(left).events, (Events{"enter:Trigger"}));

  body.transform().set_position({6, 0, 0});
  Step();
  EXPECT_EQ(Log(trigger).events, (Events{"enter:Left", "enter:Right", "exit:Left", "exit:Right"}));
  EXPECT_EQ(Log(right).events, (Events{"enter:Trigger", "exit:Trigger"}));
}

TEST_F(TriggerTest, DestroyingOnePartOfABodyLeavesOnlyForThatPart) {
  SceneObject& trigger = Box("Trigger", {0, 0, 0}, {2, 2, 2}, true);
  SceneObject& body = engine.CreateObject("Body");
  body.Add<RigidBody>()->useGravity = false;
  SceneObject& left = engine.CreateObject("Left", &body);
  SceneObject& right = engine.CreateObject("Right", &body);
  left.transform().set_localPosition({-0.3f, 0, 0});
  right.transform().set_localPosition({0.3f, 0, 0});
  left.Add<SphereCollider>()->radius = 0.2f;
  right.Add<SphereCollider>()->radius = 0.2f;
  Log(trigger);
  Step();
  engine.Destroy(left);
  Step(3);
  EXPECT_EQ(Log(trigger).events, (Events{"enter:Left", "enter:Right", "exit:Left"}));
  // The body's compound lost the part: rays find the remaining one only.
  RayHit hit;
  EXPECT_TRUE(world().Raycast({0.3f, 5, 0}, {0, -1, 0}, 10, kAllLayers, hit, TriggerHits::Ignore));
  EXPECT_EQ(hit.sceneObject, &body);
  EXPECT_FALSE(
      world().Raycast({-0.3f, 5, 0}, {0, -1, 0}, 10, kAllLayers, hit, TriggerHits::Ignore));
}

enum class Removal { SwitchOff, Deactivate, Destroy };
struct RemovalCase {
  const char* name;
  Removal how;
  Events mover_events;  // what the leaving side itself hears
};

class TriggerRemovalTest : public TriggerTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(TriggerRemovalTest, ColliderGoingAwayInsideProducesALeave) {
  SceneObject& trigger = Box("Trigger", {0, 0, 0}, {2, 2, 2}, true);
  SceneObject& mover = Mover("Mover", {0, 0, 0});
  Log(trigger);
  Log(mover);
  Step();
  ASSERT_EQ(Log(trigger).events, (Events{"enter:Mover"}));

  switch (GetParam().how) {
    case Removal::SwitchOff:
      mover.Find<SphereCollider>()->set_enabled(false);
      break;
    case Removal::Deactivate:
      mover.SetActive(false);
      break;
    case Removal::Destroy:
      engine.Destroy(mover);
      break;
  }
  const Events mover_expected = GetParam().mover_events;
  if (GetParam().how != Removal::Destroy) {
    EXPECT_EQ(Log(mover).events, mover_expected);
  }
  Step(3);
  EXPECT_EQ(Log(trigger).events, (Events{"enter:Mover", "exit:Mover"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerRemovalTest,
    ::testing::Values(
        // A switched-off collider's own object is still there and hears the leave too.
        RemovalCase{"SwitchOff", Removal::SwitchOff, {"enter:Trigger", "exit:Trigger"}},
        // A deactivated object's components are off: only the trigger hears it.
        RemovalCase{"Deactivate", Removal::Deactivate, {"enter:Trigger"}},
        RemovalCase{"Destroy", Removal::Destroy, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, TriggerSwitchingItselfOffInItsEnterHookFiresOnce) {
  // The one-shot trigger pattern: the hook switches its own box off. The other side still gets
  // its enter, then both get the leave, and nothing fires again.
  class OneShot : public GameComponent {
   public:
    void OnVolumeEnter(Collider&) override {
      ++count;
      sceneObject().Find<BoxCollider>()->set_enabled(false);
    }
    int count = 0;
  };
  SceneObject& trigger = Box("Trigger", {0, 0, 0}, {2, 2, 2}, true);
  auto* shot = trigger.Add<OneShot>();
  SceneObject& mover = Mover("Mover", {0, 0, 0});
  Log(mover);
  Step(3);
  EXPECT_EQ(shot->count, 1);
  EXPECT_EQ(Log(mover).events, (Events{"enter:Trigger", "exit:Trigger"}));
}

TEST_F(TriggerTest, StaticPairsNeverReport) {
  // Props loaded overlapping a trigger (neither can move) stay silent, even when a script moves
  // the static one through it.
  SceneObject& trigger = Box("Trigger", {0, 0, 0}, {2, 2, 2}, true);
  SceneObject& prop = Box("Prop", {0.5f, 0, 0}, {1, 1, 1});
  Log(trigger);
  Log(prop);
  Step(3);
  prop.transform().set_position({5, 0, 0});
  Step(2);
  prop.transform().set_position({0, 0, 0});
  Step(2);
  EXPECT_TRUE(Log(trigger).events.empty());
  EXPECT_TRUE(Log(prop).events.empty());
}

TEST_F(TriggerTest, CharacterBodyWalkingInCountsAsMoving) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  SceneObject& trigger = Box("Trigger", {3, 1, 0}, {2, 2, 2}, true);
  SceneObject& player = engine.CreateObject("Player");
  player.transform().set_position({-3, 1.02f, 0});
  auto* body = player.Add<CharacterBody>();
  Log(trigger);
  Step();
  for (int i = 0; i < 30; ++i) {
    body->Move({0.2f, -0.01f, 0});
    Step();
  }
  EXPECT_GT(player.transform().position().x, 2.5f) << "the trigger does not block";
  EXPECT_EQ(Log(trigger).events, (Events{"enter:Player"}));
}

TEST_F(TriggerTest, FallingBodyHitsTheFloorOnce) {
  SceneObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  SceneObject& ball = engine.CreateObject("Ball");
  ball.transform().set_position({0, 2, 0});
  ball.Add<RigidBody>();
  ball.Add<SphereCollider>()->radius = 0.5f;
  Log(floor);
  Log(ball);
  Step(100);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(Log(ball).events, (Events{"hit:Floor"}));
  EXPECT_EQ(Log(floor).events, (Events{"hit:Ball"}));
  EXPECT_NEAR(Log(ball).last.normal.y, 1, 1e-3f) << "normal points from the floor to the ball";
  EXPECT_EQ(Log(ball).last.body, nullptr);
  EXPECT_EQ(Log(floor).last.body, ball.Find<RigidBody>());
  EXPECT_NEAR(Log(floor).last.normal.y, -1, 1e-3f);
}

}  // namespace
}  // namespace hg::test
