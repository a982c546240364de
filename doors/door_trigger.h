#pragma once
// A trigger volume that turns presence, the aiming ray and the interaction button into open and
// close requests for one door.

#include <string>
#include <vector>

#include "core/scene/game_component.h"
#include "doors/door_enums.h"
#include "doors/statement_event.h"

namespace hg {

class Collider;
class DoorMain;

/// Sits on an object with a trigger collider. PROXIMITY opens on entry; RAY_MANUAL waits for the
/// ray's "CanInteract" and the button; PROXIMITY_MANUAL waits for the player inside and the
/// button. Proximity kinds ask an AUTO_CLOSE door to close once the last reacting collider has
/// left. Events are chosen by the door's lock at the moment of the contact or ray change.
///
/// The player is whatever shares its transform root with the level master's `player`; without
/// a level master or a player nothing counts as the player. A trigger with no door (none set
/// and none on its object or ancestors) does nothing at all.
class DoorTriggerClass : public GameComponent {
 public:
  /// Looked up at creation (own object, then ancestors) when not set.
  Ref<DoorMain> my_door;
  TRIGGER_TYPE type = TRIGGER_TYPE::PROXIMITY;
  /// Passed with every open request.
  OPEN_DIRECTION direction = OPEN_DIRECTION::DIRECT;
  std::vector<std::string> reaction_tags{"Player", "Enemy"};
  /// The input button of the manual kinds.
  std::string interaction_axis = "Fire2";
  StatementEvent OnTrigerEnterUnlocked;
  StatementEvent OnTrigerExitUnlocked;
  StatementEvent OnRayEnterUnlocked;
  StatementEvent OnRayExitUnlocked;
  StatementEvent OnTrigerEnterLocked;
  StatementEvent OnTrigerExitLocked;
  StatementEvent OnRayEnterLocked;
  StatementEvent OnRayExitLocked;
  /// The player's ray points at this trigger.
  bool can_interact = false;
  /// Reacting colliders are inside, or wiring has set it.
  bool busy = false;
  /// Reacting colliders inside, in order of entry; one entry per entry contact.
  std::vector<Ref<Collider>> who_stays;

  void OnCreate() override;
  void OnFrame() override;
  void OnVolumeEnter(Collider& other) override;
  void OnVolumeLeave(Collider& other) override;

  TRIGGER_TYPE GetTriggerType() const { return type; }
  bool IsBusy() const { return busy; }
  /// Ignored by RAY_MANUAL. True on PROXIMITY asks the door to open; false asks an AUTO_CLOSE
  /// door to close.
  void SetBusyStatus(bool status);
  /// The ray now points at this trigger (RAY_MANUAL only); the argument is the caster's root id.
  void CanInteract(int who_hit_instance_id);
  /// The ray no longer points at this trigger (RAY_MANUAL only).
  void CantInteract(int who_hit_instance_id);
  /// True when the transform's root is the player's root.
  bool PlayerInTrigger(const Transform& what_to_compare) const;
  /// True when `id` is the instance id of the player's root.
  /// (Not const: the registry wires only non-const operations that take an argument.)
  bool PlayerRayHit(int id);
  /// True when a live collider in who_stays belongs to the player.
  bool PlayerInWhoStaysList() const;

 private:
  bool ReactsTo(const SceneObject& object) const;
  bool DoorUnlocked() const;
  void RayChanged(bool can, int who_hit_instance_id);
};

}  // namespace hg
