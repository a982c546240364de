/*
 * Checks how a door trigger turns contacts, ray messages and button presses into events and door
 * requests. Most tests hand colliders straight to OnVolumeEnter and OnVolumeLeave, so the order of
 * contacts is exact; the last one lets a walking body produce them through physics. The trigger
 * keeps those inside in `who_stays` and a `busy` flag, and its type decides whether presence, a
 * button or a ray opens the door. Trigger, door and flap events share one log, `events`, so a
 * comparison also checks their order.
 */
#include "doors/door_trigger.h"

#include "core/physics/character_body.h"
#include "core/physics/collider.h"
#include "core/physics/physics_kinds.h"
#include "doors/common_script.h"
#include "tests/doors/doors_fixture.h"

namespace hg::test {
namespace {

class TriggerTest : public DoorsTest {
 protected:
  TriggerTest() {
    RegisterPhysicsKinds(TypeRegistry::Global());
    player_root.set_tag("Player");
    master = engine.CreateObject("Master").Add<CommonScript>();
    // The trigger object is a child of the door, because the trigger looks for its door among its
    // ancestors.
    SceneObject& volume = engine.CreateObject("Trigger", &door.sceneObject());
    volume.Add<BoxCollider>()->isVolume = true;
    trigger = volume.Add<DoorTriggerClass>();
    RecordDoor(door);
    RecordStatement(trigger->OnTrigerEnterUnlocked, "enter");
    RecordStatement(trigger->OnTrigerExitUnlocked, "exit");
    RecordStatement(trigger->OnTrigerEnterLocked, "enter-locked");
    RecordStatement(trigger->OnTrigerExitLocked, "exit-locked");
    RecordStatement(trigger->OnRayEnterUnlocked, "ray-enter");
    RecordStatement(trigger->OnRayExitUnlocked, "ray-exit");
    RecordStatement(trigger->OnRayEnterLocked, "ray-enter-locked");
    RecordStatement(trigger->OnRayExitLocked, "ray-exit-locked");
  }

  // Logs both lists of a statement under one label. A player contact leaves two entries, one for
  // anyone else only the `.everyone` entry.
  void RecordStatement(StatementEvent& e, const std::string& label) {
    Record(e.player_event_list, label + ".player");
    Record(e.everyone_events_list, label + ".everyone");
  }

  /// A collider far from the trigger (contacts are delivered by hand), tagged `tag`.
  Collider& Part(const std::string& tag, SceneObject* parent = nullptr) {
    SceneObject& o = engine.CreateObject(tag + "Part", parent);
    o.transform().set_position({100, 0, 0});
    o.set_tag(tag);
    return *o.Add<SphereCollider>();
  }

  // These members are initialized in this order before the constructor body, which relies on
  // `player_root` and `door`. The two null pointers are filled in there.
  SceneObject& player_root = engine.CreateObject("PlayerRoot");
  CommonScript* master = nullptr;
  DoorMain& door = MakeDoor();
  DoorTriggerClass* trigger = nullptr;
};

TEST_F(TriggerTest, FindsItsDoorAmongItsAncestors) {
  EXPECT_EQ(trigger->my_door.get(), &door);
}

TEST_F(TriggerTest, PlayerEntryFiresThePlayerListFirstAnEnemyOnlyTheEveryoneList) {
  Collider& enemy = Part("Enemy");
  trigger->OnVolumeEnter(enemy);
  // The trigger's own event comes before the door's: first the statement list, then the opening
  // request with its `first` and flap start events.
  EXPECT_EQ(events, (Strings{"enter.everyone", "first", "f1.open-start"}));
  events.clear();
  // The collider sits on a child of `player_root`, not on the root itself, so the player is
  // recognized through the hierarchy.
  Collider& body = Part("Player", &player_root);
  trigger->OnVolumeEnter(body);
  EXPECT_EQ(events, (Strings{"enter.player", "enter.everyone"})) << "already opening: no request";
  EXPECT_EQ(trigger->who_stays.size(), 2u);
}

TEST_F(TriggerTest, LockedDoorDeniesButTheTriggerStaysBusy) {
  door.locked = LOCKED_STATUS::LOCKED;
  trigger->OnVolumeEnter(Part("Player", &player_root));
  // The lock state picks the `-locked` lists. The door is still asked to open and answers with
  // `denial`, so its state stays CLOSED although the trigger counts as busy.
  EXPECT_EQ(events, (Strings{"enter-locked.player", "enter-locked.everyone", "denial"}));
  EXPECT_TRUE(trigger->IsBusy());
  EXPECT_EQ(door.door_state, DOOR_STATE::CLOSED);
}

TEST_F(TriggerTest, TwoCollidersOfThePlayerKeepTheDoorOpenUntilBothHaveLeft) {
  // Two colliders under one root are listed separately. When `a` leaves, `b` still holds the door
  // open; when `b` leaves, closing starts within that call, without waiting for a frame.
  Collider& a = Part("Player", &player_root);
  Collider& b = Part("Player", &player_root);
  trigger->OnVolumeEnter(a);
  trigger->OnVolumeEnter(b);
  Run(1.25f);
  ASSERT_EQ(door.door_state, DOOR_STATE::OPENED);
  trigger->OnVolumeLeave(a);
  EXPECT_TRUE(trigger->busy);
  EXPECT_EQ(door.door_state, DOOR_STATE::OPENED);
  trigger->OnVolumeLeave(b);
  EXPECT_FALSE(trigger->busy);
  EXPECT_EQ(door.door_state, DOOR_STATE::INACTION_CLOSE);
}

TEST_F(TriggerTest, WhoStaysCases) {
  // One row of the table. A tag beginning with '@' stands for a collider made earlier in the same
  // row: "@0" reuses the first one instead of creating another.
  struct Case {
    const char* name;
    std::vector<std::string> enters;  // tags, in order
    std::vector<int> exits;           // indexes into enters
    size_t stays;
    bool busy;
  };
  const Case cases[] = {
      {"untagged enter is ignored", {"Untagged"}, {}, 0, false},
      {"same collider twice is listed twice", {"Enemy", "@0"}, {0}, 1, true},
      {"custom tag not in the list", {"Crawler"}, {}, 0, false},
      {"untagged exit empties nothing but clears busy", {"Untagged"}, {0}, 0, false},
  };
  for (const Case& c : cases) {
    // The rows share one trigger, so its list and flag are reset by hand. The door keeps the state
    // left by the row before, which is why only the list and the flag are compared.
    trigger->who_stays.clear();
    trigger->busy = false;
    std::vector<Collider*> made;
    for (const std::string& tag : c.enters) {
      Collider* col = tag[0] == '@' ? made[std::stoul(tag.substr(1))] : &Part(tag);
      made.push_back(col);
      trigger->OnVolumeEnter(*col);
    }
    // For the row with "@0", `made` holds the same collider twice and so does `who_stays`. One
    // leave removes a single entry, which leaves one and keeps the trigger busy.
    for (int i : c.exits) trigger->OnVolumeLeave(*made[static_cast<size_t>(i)]);
    EXPECT_EQ(trigger->who_stays.size(), c.stays) << c.name;
    EXPECT_EQ(trigger->busy, c.busy) << c.name;
  }
}

TEST_F(TriggerTest, UnrelatedLeaveWithNobodyInsideClosesADoorOpenedByWiring) {
  door.TryToOpen(OPEN_DIRECTION::DIRECT);
  Run(1.25f);
  // This collider never entered and has no listed tag. The leave still starts the closing, because
  // what counts is that nobody is left inside.
  trigger->OnVolumeLeave(Part("Untagged"));
  EXPECT_EQ(door.door_state, DOOR_STATE::INACTION_CLOSE);
}

TEST_F(TriggerTest, UnlockWhilePlayerInsideGivesTheUnlockedLeave) {
  door.locked = LOCKED_STATUS::LOCKED;
  Collider& body = Part("Player", &player_root);
  trigger->OnVolumeEnter(body);
  door.UnlockDoor();
  // Cleared after the unlock, so that only the events of the leave are compared. The lock state at
  // the time of leaving picks the lists, not the one at entry.
  events.clear();
  trigger->OnVolumeLeave(body);
  EXPECT_EQ(events, (Strings{"exit.player", "exit.everyone"}));
}

TEST_F(TriggerTest, BusyFlagFromWiring) {
  trigger->SetBusyStatus(true);
  EXPECT_EQ(door.door_state, DOOR_STATE::INACTION_OPEN) << "PROXIMITY opens with nobody inside";
  Run(1.25f);
  // With MANUAL_CLOSE, clearing the flag no longer closes the door, so busy and door state part
  // ways here.
  door.closing_type = DOOR_CLOSE_TYPE::MANUAL_CLOSE;
  trigger->SetBusyStatus(false);
  EXPECT_FALSE(trigger->busy);
  EXPECT_EQ(door.door_state, DOOR_STATE::OPENED);

  trigger->type = TRIGGER_TYPE::RAY_MANUAL;
  trigger->SetBusyStatus(true);
  EXPECT_FALSE(trigger->busy) << "ignored by a RAY_MANUAL trigger";
}

TEST_F(TriggerTest, ProximityManualReactsToTheButtonOnlyWithThePlayerInside) {
  trigger->type = TRIGGER_TYPE::PROXIMITY_MANUAL;
  Collider& enemy = Part("Enemy");
  trigger->OnVolumeEnter(enemy);
  EXPECT_TRUE(trigger->busy);
  EXPECT_EQ(door.door_state, DOOR_STATE::CLOSED) << "presence alone opens nothing";
  // A press is set up first and takes effect in the frame that follows, so each press needs its
  // own Frame call.
  input.Button("Fire2");
  engine.Frame(kDt);
  EXPECT_EQ(door.door_state, DOOR_STATE::CLOSED) << "an enemy inside does not make it ready";

  // The enemy is still inside; the player joining it is what makes the button work. Later presses
  // act on the state of the door: an open one closes, a closing one opens again.
  trigger->OnVolumeEnter(Part("Player", &player_root));
  input.Button("Fire2");
  engine.Frame(kDt);
  EXPECT_EQ(door.door_state, DOOR_STATE::INACTION_OPEN);
  Run(1.25f);
  input.Button("Fire2");
  engine.Frame(kDt);
  EXPECT_EQ(door.door_state, DOOR_STATE::INACTION_CLOSE);
  input.Button("Fire2");
  engine.Frame(kDt);
  EXPECT_EQ(door.door_state, DOOR_STATE::INACTION_OPEN) << "a closing door reopens";
}

TEST_F(TriggerTest, RayManualFollowsTheRayMessagesAndTheButton) {
  trigger->type = TRIGGER_TYPE::RAY_MANUAL;
  trigger->OnVolumeEnter(Part("Player", &player_root));
  EXPECT_TRUE(events.empty()) << "contacts are ignored";
  EXPECT_TRUE(trigger->who_stays.empty());

  // Notify reaches the method by its name, and the id tells whose ray it is. The door's own id in
  // the next message is not the player's, so that exit fires only the everyone list.
  trigger->sceneObject().Notify("CanInteract", player_root.instanceId());
  EXPECT_TRUE(trigger->can_interact);
  trigger->sceneObject().Notify("CantInteract", door.sceneObject().instanceId());
  EXPECT_EQ(events, (Strings{"ray-enter.player", "ray-enter.everyone", "ray-exit.everyone"}));

  events.clear();
  trigger->CanInteract(player_root.instanceId());
  input.Button("Fire2");
  engine.Frame(kDt);
  EXPECT_EQ(door.door_state, DOOR_STATE::INACTION_OPEN);
  Run(3);
  EXPECT_EQ(door.door_state, DOOR_STATE::OPENED) << "a ray trigger never closes by itself";
  // Locked only after the door has opened, to show that the ray exit also picks its lists by the
  // lock state of the moment.
  door.locked = LOCKED_STATUS::LOCKED;
  trigger->CantInteract(player_root.instanceId());
  EXPECT_EQ(events.back(), "ray-exit-locked.everyone");
}

TEST_F(TriggerTest, NothingIsThePlayerWithoutALevelMasterOrPlayer) {
  Collider& body = Part("Player", &player_root);
  EXPECT_TRUE(trigger->PlayerInTrigger(body.transform()));
  master->player.reset();
  EXPECT_FALSE(trigger->PlayerInTrigger(body.transform()));
  EXPECT_FALSE(trigger->PlayerRayHit(player_root.instanceId()));
  // The player is put back so that the second half tests the missing CommonScript alone. Its
  // removal takes effect in the next frame, hence the Frame call before the contact.
  master->player = &player_root;
  engine.Destroy(*master);
  engine.Frame(kDt);
  trigger->OnVolumeEnter(body);
  EXPECT_EQ(events.front(), "enter.everyone");
  EXPECT_FALSE(trigger->PlayerInWhoStaysList());
}

/// The whole road through the physics world: a walking body enters a PROXIMITY trigger of an
/// unlocked AUTO_CLOSE door, the door opens, the body walks out, the door closes.
TEST_F(TriggerTest, WalkingIntoAndOutOfAProximityTriggerOpensAndClosesTheDoor) {
  // The fixture's trigger goes at once, so that it cannot answer the same contacts. `trigger` must
  // not be used after this; the door and flap recording from the constructor stays in place.
  engine.DestroyNow(trigger->sceneObject());
  SceneObject& volume = engine.CreateObject("Volume", &door.sceneObject());
  BoxCollider& box = *volume.Add<BoxCollider>();
  box.isVolume = true;
  box.size = {2, 2, 2};
  DoorTriggerClass& proximity = *volume.Add<DoorTriggerClass>();
  RecordStatement(proximity.OnTrigerEnterUnlocked, "enter");
  RecordStatement(proximity.OnTrigerExitUnlocked, "exit");
  Strings states;
  door.OnOpenDenial.AddListener([] {});
  // `label` is captured by value because the parameter is gone once `watch` returns, while the
  // listener runs later. The entry holds the door state as it is at the moment the flap reports
  // its start.
  auto watch = [&](FlapClass& f, const std::string& label) {
    f.OnOpeningStarts.AddListener([&, label] {
      states.push_back(label + " door " + std::to_string(static_cast<int>(door.door_state)));
    });
  };
  watch(Flap(door), "opening-starts");

  player_root.transform().set_position({-4, 1, 0});
  CharacterBody& body = *player_root.Add<CharacterBody>();
  body.height = 1.8f;
  body.radius = 0.3f;
  master->player = &player_root;
  // Every step is followed by a frame, so the contacts come up as the body moves. 16 steps of 0.25
  // cover 4 units: from -4 to 0, and later from 0 to 4.
  auto walk = [&](float dx, int frames) {
    for (int i = 0; i < frames; ++i) {
      body.Move({dx, 0, 0});
      engine.Frame(kDt);
    }
  };
  walk(0.25f, 16);  // to x = 0, inside the volume
  // Only the first four entries are compared, since the walk goes on for some frames after the
  // contact and may log more.
  EXPECT_EQ((Strings{events.begin(), events.begin() + 4}),
            (Strings{"enter.player", "enter.everyone", "first", "f1.open-start"}));
  EXPECT_EQ(states, Strings{"opening-starts door 2"});
  Run(1.25f);
  EXPECT_EQ(door.door_state, DOOR_STATE::OPENED);
  EXPECT_EQ(events.back(), "f1.open-end");

  events.clear();
  walk(0.25f, 16);  // out at x = 4
  // The flap's closing start comes right after the exit events, which shows that leaving the
  // volume set it off.
  EXPECT_EQ((Strings{events.begin(), events.begin() + 3}),
            (Strings{"exit.player", "exit.everyone", "f1.close-start"}));
  EXPECT_TRUE(proximity.who_stays.empty());
  EXPECT_FALSE(proximity.busy);
  Run(1.25f);
  EXPECT_EQ(door.door_state, DOOR_STATE::CLOSED);
  EXPECT_EQ(events.back(), "f1.close-end");
}

}  // namespace
}  // namespace hg::test
