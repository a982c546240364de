/*
 * Checks the ray that PlayerManualOpener casts from the player's eye, and what the objects it
 * meets are told. A test places boxes around the player, turns the player and steps a frame, then
 * compares the logged messages or recorded events with the expected sequence. Gaining and losing a
 * target are reported once per change, so the order of turns decides the expected list. The last
 * test uses no ray and covers the on-screen prompt that UseIcon components share.
 */
#include "doors/player_manual_opener.h"

#include "core/physics/collider.h"
#include "core/physics/physics_kinds.h"
#include "core/ui/image.h"
#include "core/ui/sprite.h"
#include "core/ui/ui_kinds.h"
#include "core/ui/ui_rect.h"
#include "doors/common_script.h"
#include "doors/door_trigger.h"
#include "doors/ray_interactable.h"
#include "doors/use_icon.h"
#include "tests/doors/doors_fixture.h"

namespace hg::test {
namespace {

/// Records the messages its object receives, with the sender's id.
class MessageLog : public GameComponent {
 public:
  void CanInteract(int who) { calls.push_back("can " + std::to_string(who)); }
  void CantInteract(int who) { calls.push_back("cant " + std::to_string(who)); }
  // Shared by the logs on different targets, so messages to A and B land in one list and their
  // relative order can be checked. Being static it outlives a test, hence the clear in RayTest's
  // constructor.
  static std::vector<std::string> calls;
};
std::vector<std::string> MessageLog::calls;

class RayTest : public DoorsTest {
 protected:
  RayTest() {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterPhysicsKinds(r);
    RegisterUiKinds(r);
    // The ops are registered under the names of the messages, which lets a message find the
    // matching method on this component.
    r.Component<MessageLog>("MessageLog")
        .Op("CanInteract", &MessageLog::CanInteract)
        .Op("CantInteract", &MessageLog::CantInteract);
    MessageLog::calls.clear();
    player.set_tag("Player");
    eye.transform().set_localPosition({0, 1.6f, 0});
    ray = eye.Add<PlayerManualOpener>();
    // Bit n of the mask stands for layer n, so this admits layer 0, the default layer of Target.
    ray->what_to_hit = 1u << 0;
    ray->check_distance = 3;
  }

  /// A box 2 units ahead of the eye when the player faces `yaw` degrees.
  SceneObject& Target(const std::string& name, float yaw, int layer = 0) {
    SceneObject& o = engine.CreateObject(name);
    // Turning the forward offset by yaw and lifting it to the eye's height of 1.6 puts the box
    // centre on the ray. For yaw 20 that is about x = 0.68, z = 1.88.
    o.transform().set_position(Quat::Euler({0, yaw, 0}) * Vec3{0, 0, 2} + Vec3{0, 1.6f, 0});
    o.set_layer(layer);
    o.Add<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    o.Add<MessageLog>();
    return o;
  }
  void Face(float yaw) {
    // Turning the root is enough because the eye is its child. The frame is needed for the ray to
    // be cast in the new direction.
    player.transform().set_rotation(Quat::Euler({0, yaw, 0}));
    engine.Frame(kDt);
  }
  // Messages carry the id of the player root, not that of the eye which holds the component.
  std::string Id() const { return std::to_string(player.instanceId()); }

  // The player must be declared before the eye, whose initializer takes it as parent. Both exist
  // before the constructor body runs.
  SceneObject& player = engine.CreateObject("Player");
  SceneObject& eye = engine.CreateObject("Eye", &player);
  PlayerManualOpener* ray = nullptr;
};

TEST_F(RayTest, TurningFromAToBToNothingAndBackSendsOneTargetAtATime) {
  Target("A", 0);
  Target("B", 20);  // adjacent: no gap between them
  Face(0);
  EXPECT_EQ(MessageLog::calls, Strings{"can " + Id()});
  Face(0);
  EXPECT_EQ(MessageLog::calls.size(), 1u) << "the same object again: no message";
  Face(20);
  // A is told it lost the player before B is told it gained one, so no two targets are active
  // together.
  EXPECT_EQ(MessageLog::calls, (Strings{"can " + Id(), "cant " + Id(), "can " + Id()}));
  EXPECT_EQ(ray->target->name(), "B");
  Face(90);
  EXPECT_FALSE(ray->target);
  // With both references cleared, coming back to B counts as a new target and sends "can" again.
  EXPECT_FALSE(ray->lastobjectname);
  Face(20);
  EXPECT_EQ(MessageLog::calls,
            (Strings{"can " + Id(), "cant " + Id(), "can " + Id(), "cant " + Id(), "can " + Id()}));
}

TEST_F(RayTest, LayerMaskAndDistanceLimitTheRay) {
  // Layer 3 needs bit 3 of the mask, while only bit 0 is set.
  Target("Other", 0, 3);
  Face(0);
  EXPECT_TRUE(MessageLog::calls.empty());
  ray->what_to_hit = 0;
  Target("A", 0);
  Face(0);
  EXPECT_TRUE(MessageLog::calls.empty()) << "an empty mask hits nothing";
  ray->what_to_hit = 1;
  // The box centre is 2 units away and its half depth 0.25, so the near face at 1.75 is beyond a
  // reach of 1.
  ray->check_distance = 1;
  Face(0);
  EXPECT_TRUE(MessageLog::calls.empty());
}

TEST_F(RayTest, DoorTriggerAndRayInteractableOnOneObjectBothReceive) {
  engine.CreateObject("Master").Add<CommonScript>();
  DoorMain& door = MakeDoor();
  SceneObject& target = engine.CreateObject("Button", &door.sceneObject());
  target.transform().set_position({0, 1.6f, 2});
  BoxCollider& box = *target.Add<BoxCollider>();
  // The ray must hit volume colliders too, as the events below require.
  box.isVolume = true;
  box.size = {0.5f, 0.5f, 0.5f};
  DoorTriggerClass& trigger = *target.Add<DoorTriggerClass>();
  trigger.type = TRIGGER_TYPE::RAY_MANUAL;
  RayInteractable& use = *target.Add<RayInteractable>();
  Record(trigger.OnRayEnterUnlocked.player_event_list, "trigger.ray-enter.player");
  Record(use.CanSee, "use.can-see");
  Record(use.CantSee, "use.cant-see");
  Record(trigger.OnRayExitUnlocked.player_event_list, "trigger.ray-exit.player");
  Face(0);
  // Both components hear the same message, in the order in which they were added to the object.
  EXPECT_EQ(events, (Strings{"trigger.ray-enter.player", "use.can-see"}));
  EXPECT_TRUE(trigger.can_interact);
  EXPECT_TRUE(use.can_interact);
  Face(90);
  EXPECT_EQ(events, (Strings{"trigger.ray-enter.player", "use.can-see", "trigger.ray-exit.player",
                             "use.cant-see"}));
}

TEST_F(RayTest, PressingWhileAimedFiresOnPressAndDestroyAfterInteractRemovesOnlyTheComponent) {
  SceneObject& target = Target("Card", 0);
  RayInteractable& use = *target.Add<RayInteractable>();
  use.destroy_after_interact = true;
  Record(use.OnPress, "press");
  Record(use.CantSee, "cant-see");
  // Follows the component rather than its object, so it turns false while "Card" can still be
  // found.
  const Ref<RayInteractable> handle(&use);
  player.transform().set_rotation(Quat::Euler({0, 90, 0}));
  // The tap is fed into the next frame, in which the player already faces away from the card.
  input.Button("Fire2");
  engine.Frame(kDt);
  EXPECT_TRUE(events.empty()) << "the press came before the ray reached the card";
  // One frame to aim, then a second one for the press, since a press counts only for a target the
  // ray already holds.
  Face(0);
  input.Button("Fire2");
  engine.Frame(kDt);
  EXPECT_EQ(events, (Strings{"press", "cant-see"}));
  EXPECT_FALSE(handle);
  EXPECT_NE(engine.Find("Card"), nullptr);
  const size_t calls = MessageLog::calls.size();
  Face(0);
  EXPECT_EQ(MessageLog::calls.size(), calls) << "still hit, same target: nothing more is sent";
}

TEST_F(RayTest, UseIconKeepsOnePromptAtTheCenterAnchorsVisibleFromTheEndOfTheFrame) {
  CommonScript& master = *engine.CreateObject("Master").Add<CommonScript>();
  master.center_Min = {0.4f, 0.45f};
  master.center_Max = {0.6f, 0.55f};
  const Sprite hand("Hand", "ui/hand.png");
  UseIcon& first = *engine.CreateObject("IconA").Add<UseIcon>();
  UseIcon& second = *engine.CreateObject("IconB").Add<UseIcon>();
  second.use_image = &hand;
  second.scale = 2;
  first.ShowUseImage();
  const Ref<SceneObject> first_prompt = UseIcon::current_image;
  second.ShowUseImage();
  const Ref<SceneObject> second_prompt = UseIcon::current_image;
  Image* image = second_prompt->FindInChildren<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(image->enabled());
  EXPECT_EQ(image->sprite, &hand);
  EXPECT_EQ(image->uiRect().anchorMin, Vec2(0.4f, 0.45f));
  EXPECT_EQ(image->uiRect().anchorMax, Vec2(0.6f, 0.55f));
  // The scale of 2 applies to x and y, while z is expected to be 0.
  EXPECT_EQ(image->uiRect().localScale(), Vec3(2, 2, 0));
  // The end of this frame removes the replaced prompt and makes the new one visible.
  engine.Frame(kDt);
  EXPECT_FALSE(first_prompt);
  EXPECT_TRUE(image->enabled());
  first.HideUseImage();  // hiding through either component removes the one prompt
  engine.Frame(kDt);
  EXPECT_FALSE(second_prompt);
  // No prompt is left, so hiding again must do nothing.
  first.HideUseImage();
}

}  // namespace
}  // namespace hg::test
