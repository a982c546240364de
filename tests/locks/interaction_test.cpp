/*
 * Checks when a card or a keypad point in the scene reacts to the player. The tests call the
 * volume hooks directly with a tagged collider, tap the use button for a frame, or send the ray's
 * messages, then compare the recorded labels in order. Both handlers follow the same pattern:
 * proximity modes depend on being inside the volume, ray modes on CanInteract and CantInteract,
 * and the manual ones also need the button.
 */
#include "core/physics/collider.h"
#include "locks/card_in_scene_handler.h"
#include "locks/pin_in_scene_handler.h"
#include "tests/locks/locks_fixture.h"

namespace hg::test {
namespace {

constexpr const char* kNobodyCard =
    "Nobody can pickup this item! Set in 'who_can_pickup_tags' correct tags";
// Differs from the card's text only in the tag list it names.
constexpr const char* kNobodyPad =
    "Nobody can pickup this item! Set in 'who_can_interact_tags' correct tags";

class InteractionTest : public LocksTest {
 protected:
  InteractionTest() {
    player = Body("Player");
    enemy = Body("Enemy");
  }

  // The handlers judge a visitor by the tag of its object, so two bodies that differ in tag are
  // enough to test the filter.
  Collider* Body(const std::string& tag) {
    SceneObject& o = engine.CreateObject(tag + "Body");
    o.set_tag(tag);
    return o.Add<BoxCollider>();
  }

  CardInSceneHandler& Card(TRIGGER_TYPE type) {
    CardInSceneHandler& card = Make<CardInSceneHandler>("Card");
    card.how_to_pickup = type;
    card.destroy_after_interact = true;  // the base's press handling is not used
    Record(card.OnTriggerEnters, "enter");
    Record(card.OnTriggerExits, "exit");
    Record(card.OnPickup, "pickup");
    Record(card.OnPress, "press");
    // Starts the card before any volume or button event. The listeners are attached earlier, so an
    // event fired while starting would show up in `events` too.
    engine.Frame(kDt);
    return card;
  }

  PinInSceneHandler& PadPoint(PAD_INTERACTION_TYPES type) {
    PinInSceneHandler& point = Make<PinInSceneHandler>("PadPoint");
    point.how_to_interact = type;
    Record(point.OnTriggerEnters, "enter");
    Record(point.OnTriggerExits, "exit");
    Record(point.OnInteract, "interact");
    Record(point.OnPress, "press");
    engine.Frame(kDt);
    return point;
  }

  // The tap lasts for one frame, so two calls in a row are two separate presses.
  void PressUse() {
    FrameWith([](Input& in) { in.TapButton("Fire2"); });
  }

  Collider* player = nullptr;
  Collider* enemy = nullptr;
};

TEST_F(InteractionTest, DefaultsMatchTheScenesExpectations) {
  const CardInSceneHandler& card = Make<CardInSceneHandler>();
  EXPECT_EQ(card.interaction_axis, "Fire2");
  EXPECT_EQ(card.who_can_pickup_tags, Strings{"Player"});
  EXPECT_EQ(card.how_to_pickup, TRIGGER_TYPE::PROXIMITY);
  const PinInSceneHandler& point = Make<PinInSceneHandler>();
  EXPECT_EQ(point.who_can_interact_tags, Strings{"Player"});
  EXPECT_EQ(point.how_to_interact, PAD_INTERACTION_TYPES::RAY_MANUAL);
}

TEST_F(InteractionTest, ProximityCardPicksUpOnEntering) {
  CardInSceneHandler& card = Card(TRIGGER_TYPE::PROXIMITY);
  card.OnVolumeEnter(*enemy);
  card.OnVolumeLeave(*enemy);
  EXPECT_TRUE(events.empty()) << "unlisted tags cause nothing";
  card.OnVolumeEnter(*player);
  EXPECT_EQ(events, (Strings{"enter", "pickup"}));
  card.OnVolumeLeave(*player);
  // A press adds nothing to a plain proximity card: entering is what picks it up.
  PressUse();
  EXPECT_EQ(events, (Strings{"enter", "pickup", "exit"}));
}

TEST_F(InteractionTest, ProximityManualCardNeedsTheButtonWhileInside) {
  CardInSceneHandler& card = Card(TRIGGER_TYPE::PROXIMITY_MANUAL);
  card.OnVolumeEnter(*player);
  EXPECT_TRUE(card.intrigger);
  PressUse();
  // Picking up does not use the handler up; a second press while inside fires OnPickup again, even
  // with destroy_after_interact set.
  PressUse();
  EXPECT_EQ(events, (Strings{"enter", "pickup", "pickup"})) << "every press while inside";
  card.OnVolumeLeave(*player);
  PressUse();
  EXPECT_EQ(events.back(), "exit") << "leaving first, then pressing: nothing";
  EXPECT_TRUE(card.enabled()) << "the handler never removes itself";
}

TEST_F(InteractionTest, RayManualCardIgnoresTheVolumeForPickingUp) {
  CardInSceneHandler& card = Card(TRIGGER_TYPE::RAY_MANUAL);
  card.OnVolumeEnter(*player);
  PressUse();
  EXPECT_TRUE(events.empty());
  // In ray mode, entering is silent but leaving still fires the exit event, so an exit can arrive
  // without an enter before it.
  card.OnVolumeLeave(*player);
  EXPECT_EQ(events, (Strings{"exit"}));
  // The message carries a value, yet it reaches CanInteract, which takes no argument.
  card.sceneObject().Notify("CanInteract", 7);
  EXPECT_TRUE(card.can_interact);
  PressUse();
  card.sceneObject().Notify("CantInteract", 7);
  PressUse();
  EXPECT_EQ(events, (Strings{"exit", "pickup"}));
}

TEST_F(InteractionTest, TagListsActPerElementAndWarnWhenEmpty) {
  CardInSceneHandler& card = Card(TRIGGER_TYPE::PROXIMITY);
  // Each matching element fires the events anew: "Player" is listed twice, so one entry gives two
  // enter and pickup pairs.
  card.who_can_pickup_tags = {"Player", "Enemy", "Player"};
  card.OnVolumeEnter(*player);
  EXPECT_EQ(events, (Strings{"enter", "pickup", "enter", "pickup"}));
  events.clear();
  card.who_can_pickup_tags.clear();
  LogCapture log;
  card.OnVolumeEnter(*player);
  card.OnVolumeEnter(*enemy);
  card.OnVolumeLeave(*player);
  // Three calls but two warnings: entering with an empty list warns, leaving does not.
  EXPECT_EQ(log.Count(kNobodyCard), 2);
  EXPECT_TRUE(events.empty());
}

TEST_F(InteractionTest, KeypadPointIsUsedByVolumeOrRayPlusButton) {
  PinInSceneHandler& near = PadPoint(PAD_INTERACTION_TYPES::PROXIMITY_MANUAL);
  near.OnVolumeEnter(*player);
  PressUse();
  near.OnVolumeLeave(*player);
  PressUse();
  EXPECT_EQ(events, (Strings{"enter", "interact", "exit"}));

  events.clear();
  // Both points now live in one scene and record into the same list. The first was left before
  // this, so the presses below reach only the aimed one.
  PinInSceneHandler& aimed = PadPoint(PAD_INTERACTION_TYPES::RAY_MANUAL);
  aimed.OnVolumeEnter(*player);
  EXPECT_FALSE(aimed.intrigger);
  aimed.CanInteract();
  PressUse();
  aimed.OnVolumeLeave(*player);
  EXPECT_EQ(events, (Strings{"interact", "exit"}));
  // Called directly, either method fires the event without button or volume, which brings the two
  // recorded events to four.
  aimed.InteractWithPad();
  aimed.Interact();
  EXPECT_EQ(events.size(), 4u);

  near.who_can_interact_tags.clear();
  LogCapture log;
  near.OnVolumeEnter(*player);
  EXPECT_TRUE(log.Has(LogLevel::Warning, kNobodyPad));
}

}  // namespace
}  // namespace hg::test
