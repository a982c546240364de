/*
 * Turns open and close requests into flap movements after checking the lock, the door's state and
 * its closing rule. Requests do not write door_state themselves: each flap is told which door
 * started it, and CheckDoorStatus rebuilds the state from the flaps. A timed close is a routine
 * that waits and then makes an ordinary close request, and an accepted opening drops the old wait
 * before arming a new one.
 */
#include "doors/door_controller.h"

#include <string>

#include "core/log/log.h"
#include "doors/door_flap.h"

namespace hg {

void DoorMain::SetLocked(LOCKED_STATUS status) {
  // Stored before the events, so a handler that reads the lock sees the new status.
  locked = status;
  if (status == LOCKED_STATUS::LOCKED) OnLock.Fire();
  if (status == LOCKED_STATUS::UNLOCKED) OnUnlock.Fire();
}

void DoorMain::SetLockedNoInvoke(bool lockedst) {
  locked = lockedst ? LOCKED_STATUS::LOCKED : LOCKED_STATUS::UNLOCKED;
}

void DoorMain::UnlockDoor() {
  if (locked != LOCKED_STATUS::LOCKED) return;
  locked = LOCKED_STATUS::UNLOCKED;
  OnUnlock.Fire();
}

void DoorMain::UnlockDoorNoInvoke() {
  locked = LOCKED_STATUS::UNLOCKED;
}

void DoorMain::SetFirstTimeOpened(bool state) {
  // Here the event comes first, so its handlers still read the old flag.
  OnFirstTimeOpened.Fire();
  first_time_opened = state;
}

void DoorMain::SetFirstTimeNoInvoke(bool state) {
  first_time_opened = state;
}

void DoorMain::SetDoorState(DOOR_STATE state) {
  door_state = state;
}

void DoorMain::SetDoorClosingType(DOOR_CLOSE_TYPE closing_door_type) {
  closing_type = closing_door_type;
}

void DoorMain::TryToOpen(OPEN_DIRECTION direction) {
  if (locked != LOCKED_STATUS::UNLOCKED) {
    OnOpenDenial.Fire();
    return;
  }
  // A closing door may be turned back. An open or opening one returns before the cancel, so
  // repeated requests do not prolong the wait: with 5 seconds set, a second request at 3 leaves
  // the close due at 5.
  if (door_state != DOOR_STATE::CLOSED && door_state != DOOR_STATE::INACTION_CLOSE) return;
  CancelTimedClose();
  if (!first_time_opened) {
    OnFirstTimeOpened.Fire();
    first_time_opened = true;
  }
  StartFlapsOpening(direction);
  ArmTimedClose();
}

void DoorMain::UEI_TryToOpen(int direction) {
  if (direction != 0 && direction != 1) {
    // A wiring mistake: opening some way anyway would hide it from the designer.
    Log::Warning("DoorMain '" + name() + "': UEI_TryToOpen(" + std::to_string(direction) +
                 ") is not a direction (0 DIRECT, 1 REVERSED); request ignored");
    return;
  }
  TryToOpen(static_cast<OPEN_DIRECTION>(direction));
}

void DoorMain::TryToClose() {
  if (closing_type == DOOR_CLOSE_TYPE::DONT_CLOSE) return;
  if (door_state != DOOR_STATE::OPENED && door_state != DOOR_STATE::INACTION_OPEN) return;
  StartFlapsClosing();
}

void DoorMain::SwitchDoorState() {
  if (door_state == DOOR_STATE::OPENED || door_state == DOOR_STATE::INACTION_OPEN) {
    StartFlapsClosing();
    return;
  }
  if (locked != LOCKED_STATUS::UNLOCKED) return;
  if (door_state != DOOR_STATE::CLOSED && door_state != DOOR_STATE::INACTION_CLOSE) return;
  // Closing through this method leaves the wait running, so it is dropped on reopening. Opened at
  // 0, closed at 2 and reopened at 4 with 5 seconds set, the door is due to close at 9, not 5.
  CancelTimedClose();
  StartFlapsOpening(OPEN_DIRECTION::DIRECT);
  ArmTimedClose();
}

void DoorMain::HardOpenDoor() {
  HardSetFlaps(DOOR_STATE::OPENED, true);
}
void DoorMain::HardOpenDoorNoInvoke() {
  HardSetFlaps(DOOR_STATE::OPENED, false);
}
void DoorMain::HardCloseDoor() {
  HardSetFlaps(DOOR_STATE::CLOSED, true);
}
void DoorMain::HardCloseDoorNoInvoke() {
  HardSetFlaps(DOOR_STATE::CLOSED, false);
}

void DoorMain::CheckDoorStatus() {
  bool any_opening = false;
  bool any_closing = false;
  // Both start true and a flap can only clear them. OPENED with INACTION_OPEN stores
  // INACTION_OPEN; OPENED with CLOSED leaves all four flags false.
  bool all_opened = true;
  bool all_closed = true;
  for (const Ref<FlapClass>& slot : door_flaps) {
    const FlapClass* flap = slot.get();
    if (flap == nullptr) continue;
    const DOOR_STATE s = flap->GetFlapStatus();
    any_opening = any_opening || s == DOOR_STATE::INACTION_OPEN;
    any_closing = any_closing || s == DOOR_STATE::INACTION_CLOSE;
    all_opened = all_opened && s == DOOR_STATE::OPENED;
    all_closed = all_closed && s == DOOR_STATE::CLOSED;
  }
  // Later tests overwrite earlier ones; when none holds the state stays as it was.
  if (any_opening) door_state = DOOR_STATE::INACTION_OPEN;
  if (any_closing) door_state = DOOR_STATE::INACTION_CLOSE;
  if (all_opened) door_state = DOOR_STATE::OPENED;
  if (all_closed) door_state = DOOR_STATE::CLOSED;
}

void DoorMain::CancelTimedClose() {
  StopRoutines();
  // A routine stopped while waiting never reaches its own reset, and a flag left true would keep
  // ArmTimedClose from starting another.
  timed_close_in_action = false;
}

void DoorMain::StartFlapsOpening(OPEN_DIRECTION direction) {
  // Index loop: a flap's wired handler may run arbitrary door operations meanwhile.
  for (size_t i = 0; i < door_flaps.size(); ++i) {
    if (FlapClass* flap = door_flaps[i].get()) {
      flap->SetCaller(this);
      flap->StartOpen(direction);
    }
  }
}

void DoorMain::StartFlapsClosing() {
  for (size_t i = 0; i < door_flaps.size(); ++i) {
    if (FlapClass* flap = door_flaps[i].get()) {
      flap->SetCaller(this);
      flap->StartClose();
    }
  }
}

void DoorMain::ArmTimedClose() {
  // Tested after the flaps have started, so a closing type changed by their handlers already
  // counts.
  if (closing_type == DOOR_CLOSE_TYPE::TIMED_CLOSE && !timed_close_in_action) {
    StartRoutine(DoorCloseTimerStart());
  }
}

void DoorMain::HardSetFlaps(DOOR_STATE state, bool should_invoke) {
  for (size_t i = 0; i < door_flaps.size(); ++i) {
    if (FlapClass* flap = door_flaps[i].get()) flap->HardSetState(state, should_invoke);
  }
}

Routine DoorMain::DoorCloseTimerStart() {
  timed_close_in_action = true;
  co_await WaitSeconds{time_to_timed_close};
  timed_close_in_action = false;
  // The closing type and state are judged now, not when the wait began: a door switched to
  // DONT_CLOSE meanwhile stays open.
  TryToClose();
}

}  // namespace hg
