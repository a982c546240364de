/*
 * Decides when a door is asked to open or close. Volume contacts keep a list of the colliders with
 * a reacting tag and set the busy flag through SetBusyStatus, which sends the requests that need
 * no button; ray changes set can_interact. OnFrame combines these flags with the button for the
 * manual kinds. The player is recognised by comparing the instance ids of transform roots, so a
 * collider on a child object of the player counts too.
 */
#include "doors/door_trigger.h"

#include "core/physics/collider.h"
#include "core/scene/engine.h"
#include "doors/common_script.h"
#include "doors/door_controller.h"

namespace hg {
namespace {

/// Instance id of the player's root, or 0 (no id is 0) when there is no level master or player.
int PlayerRootId() {
  const CommonScript* master = LevelMaster();
  if (master == nullptr) return 0;
  SceneObject* player = master->player.get();
  if (player == nullptr) return 0;
  return player->transform().root().sceneObject().instanceId();
}

int RootId(const Transform& t) {
  const Transform* root = &t;
  while (root->parent() != nullptr) root = root->parent();
  return root->sceneObject().instanceId();
}

}  // namespace

void DoorTriggerClass::OnCreate() {
  if (!my_door) my_door = sceneObject().FindInParents<DoorMain>();
}

void DoorTriggerClass::OnFrame() {
  DoorMain* door = my_door.get();
  if (door == nullptr) return;
  const bool ready = (type == TRIGGER_TYPE::RAY_MANUAL && can_interact) ||
                     (type == TRIGGER_TYPE::PROXIMITY_MANUAL && busy && PlayerInWhoStaysList());
  if (!ready || !engine().input().ButtonPressed(interaction_axis)) return;
  const DOOR_STATE state = door->GetDoorState();
  // A door still closing counts as closed, so a press during that movement asks it to open again;
  // one still opening is asked to close.
  if (state == DOOR_STATE::CLOSED || state == DOOR_STATE::INACTION_CLOSE) {
    door->TryToOpen(direction);
  } else {
    door->TryToClose();
  }
}

void DoorTriggerClass::OnVolumeEnter(Collider& other) {
  if (type == TRIGGER_TYPE::RAY_MANUAL || !my_door) return;
  if (!ReactsTo(other.sceneObject())) return;
  // Listed before the event fires, so a handler that calls PlayerInWhoStaysList already finds this
  // collider. The open request comes last, from SetBusyStatus.
  who_stays.push_back(&other);
  const bool player = PlayerInTrigger(other.transform());
  (DoorUnlocked() ? OnTrigerEnterUnlocked : OnTrigerEnterLocked).Fire(player);
  SetBusyStatus(true);
}

void DoorTriggerClass::OnVolumeLeave(Collider& other) {
  if (type == TRIGGER_TYPE::RAY_MANUAL || !my_door) return;
  if (ReactsTo(other.sceneObject())) {
    const bool player = PlayerInTrigger(other.transform());
    (DoorUnlocked() ? OnTrigerExitUnlocked : OnTrigerExitLocked).Fire(player);
    const Ref<Collider> leaving(&other);
    for (auto it = who_stays.begin(); it != who_stays.end(); ++it) {
      // Removes a single entry to match one contact: a collider listed twice stays listed once.
      // The break is also needed because erase invalidates the iterator.
      if (*it == leaving) {
        who_stays.erase(it);
        break;
      }
    }
  }
  if (who_stays.empty()) SetBusyStatus(false);
}

void DoorTriggerClass::SetBusyStatus(bool status) {
  if (type == TRIGGER_TYPE::RAY_MANUAL) return;
  busy = status;
  DoorMain* door = my_door.get();
  if (door == nullptr) return;
  if (status && type == TRIGGER_TYPE::PROXIMITY) door->TryToOpen(direction);
  // The door may have gone in a handler of the open request.
  door = my_door.get();
  if (!status && door != nullptr && door->GetDoorClosingType() == DOOR_CLOSE_TYPE::AUTO_CLOSE) {
    door->TryToClose();
  }
}

void DoorTriggerClass::CanInteract(int who_hit_instance_id) {
  RayChanged(true, who_hit_instance_id);
}

void DoorTriggerClass::CantInteract(int who_hit_instance_id) {
  RayChanged(false, who_hit_instance_id);
}

void DoorTriggerClass::RayChanged(bool can, int who_hit_instance_id) {
  if (type != TRIGGER_TYPE::RAY_MANUAL || !my_door) return;
  can_interact = can;
  const bool player = PlayerRayHit(who_hit_instance_id);
  if (can) {
    (DoorUnlocked() ? OnRayEnterUnlocked : OnRayEnterLocked).Fire(player);
  } else {
    (DoorUnlocked() ? OnRayExitUnlocked : OnRayExitLocked).Fire(player);
  }
}

bool DoorTriggerClass::PlayerInTrigger(const Transform& what_to_compare) const {
  const int player_root = PlayerRootId();
  return player_root != 0 && RootId(what_to_compare) == player_root;
}

bool DoorTriggerClass::PlayerRayHit(int id) {
  const int player_root = PlayerRootId();
  // Without the test for 0, an id of 0 would match the 0 that stands for a missing player.
  return player_root != 0 && id == player_root;
}

bool DoorTriggerClass::PlayerInWhoStaysList() const {
  const int player_root = PlayerRootId();
  if (player_root == 0) return false;
  for (const Ref<Collider>& entry : who_stays) {
    const Collider* collider = entry.get();
    // An entry can outlive its collider, so a dead one is skipped, not dereferenced.
    if (collider != nullptr && RootId(collider->transform()) == player_root) return true;
  }
  return false;
}

// One matching tag is enough; with an empty reaction_tags the trigger reacts to nothing.
bool DoorTriggerClass::ReactsTo(const SceneObject& object) const {
  for (const std::string& tag : reaction_tags) {
    if (object.HasTag(tag)) return true;
  }
  return false;
}

// A missing door reads as locked.
bool DoorTriggerClass::DoorUnlocked() const {
  const DoorMain* door = my_door.get();
  return door != nullptr && door->GetLockedStatus() == LOCKED_STATUS::UNLOCKED;
}

}  // namespace hg
