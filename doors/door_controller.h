#pragma once
// The door controller on a door's root: lock, aggregate state, closing rule and the flaps it
// drives.

#include <vector>

#include "core/events/scene_event.h"
#include "core/scene/game_component.h"
#include "doors/door_enums.h"

namespace hg {

class FlapClass;

/// Decides whether open and close requests are allowed, starts every flap and fires the door's
/// events. Has no per-frame work and does nothing at creation: the scene's state, lock and flap
/// poses are taken as they are. Flaps report back through CheckDoorStatus.
class DoorMain : public GameComponent {
 public:
  LOCKED_STATUS locked = LOCKED_STATUS::LOCKED;
  DOOR_STATE door_state = DOOR_STATE::CLOSED;
  DOOR_CLOSE_TYPE closing_type = DOOR_CLOSE_TYPE::AUTO_CLOSE;
  /// Seconds of scaled time from an accepted open request to the timed close.
  float time_to_timed_close = 5;
  /// Driven in array order. Empty slots are skipped.
  std::vector<Ref<FlapClass>> door_flaps;
  /// Fired when the door becomes or is set unlocked.
  SceneEvent OnUnlock;
  /// Fired when the door is set locked.
  SceneEvent OnLock;
  /// Fired when an open request meets a locked door.
  SceneEvent OnOpenDenial;
  /// Fired at the first accepted open request, before any flap moves.
  SceneEvent OnFirstTimeOpened;
  /// True exactly while the timed close waits.
  bool timed_close_in_action = false;
  bool first_time_opened = false;

  LOCKED_STATUS GetLockedStatus() const { return locked; }
  /// Stores the status, then fires OnLock or OnUnlock, even when it did not change.
  void SetLocked(LOCKED_STATUS status);
  /// LOCKED when true, UNLOCKED when false; no event.
  void SetLockedNoInvoke(bool lockedst);
  /// Only a locked door is unlocked (then OnUnlock fires); an unlocked one is left alone.
  void UnlockDoor();
  void UnlockDoorNoInvoke();
  bool GetFirstTimeOpened() const { return first_time_opened; }
  /// Fires OnFirstTimeOpened (for either value), then stores `state`.
  void SetFirstTimeOpened(bool state);
  void SetFirstTimeNoInvoke(bool state);
  DOOR_STATE GetDoorState() const { return door_state; }
  /// Stores the state only: no flap moves, no event.
  void SetDoorState(DOOR_STATE state);
  DOOR_CLOSE_TYPE GetDoorClosingType() const { return closing_type; }
  /// An armed timed close stays armed.
  void SetDoorClosingType(DOOR_CLOSE_TYPE closing_door_type);

  /// Open request. Locked: OnOpenDenial. Open or opening: nothing. Otherwise the timed close is
  /// cancelled, OnFirstTimeOpened fires the first time, every flap starts opening and a
  /// TIMED_CLOSE door arms a new timed close.
  void TryToOpen(OPEN_DIRECTION direction);
  /// TryToOpen for wiring that passes a number: 0 DIRECT, 1 REVERSED. Any other number is not a
  /// direction: the request is refused (nothing changes, no event) and a warning names the door.
  void UEI_TryToOpen(int direction);
  /// Close request: ignored by DONT_CLOSE doors and by doors that are not open or opening. The
  /// lock is not consulted and an armed timed close stays armed.
  void TryToClose();
  /// Open or opening: every flap closes, whatever the closing rule and lock. Closed or closing
  /// and unlocked: opens DIRECT without the first-time event. Closed and locked: nothing.
  void SwitchDoorState();
  /// Every flap jumps open (each fires OnOpeningEnds); the timer and lock are left alone.
  void HardOpenDoor();
  void HardOpenDoorNoInvoke();
  /// Every flap jumps closed (each fires OnClosingEnds).
  void HardCloseDoor();
  void HardCloseDoorNoInvoke();
  /// Recomputes door_state from the flaps' own states; called by the flaps. Mixed resting flaps
  /// keep the previous state; a closing flap outweighs an opening one; no flaps read CLOSED.
  void CheckDoorStatus();

 private:
  void CancelTimedClose();
  void StartFlapsOpening(OPEN_DIRECTION direction);
  void StartFlapsClosing();
  void ArmTimedClose();
  void HardSetFlaps(DOOR_STATE state, bool should_invoke);
  Routine DoorCloseTimerStart();
};

}  // namespace hg
