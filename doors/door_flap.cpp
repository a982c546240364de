/*
 * Moves one door leaf between its poses and tells its controller when it starts and when it comes
 * to rest. StartOpen and StartClose stop what is running, set the state and hand over to
 * StartMovement, which launches either one clip routine or separate routines for position and
 * rotation. Those two parts meet in WaitForLerpEnds through a pair of done flags. Both kinds of
 * movement finish in CompleteMovement, which applies the final pose before it fires the end event.
 * The direction chosen at opening is kept, so it also picks the clip of the next close.
 */
#include "doors/door_flap.h"

#include <cmath>

#include "core/anim/clip_player.h"
#include "core/scene/engine.h"
#include "doors/door_controller.h"

namespace hg {
namespace {

constexpr int kPositionPart = 1;
constexpr int kRotationPart = 2;
constexpr float kCrossFadeSeconds = 0.3f;

/// One step of a movement part's progress by the real frame interval. Durations of 0 or less
/// (and NaN) finish at once: dividing by them would never reach 1, or would give NaN poses.
float Advance(float t, float duration, float real_dt) {
  // A negated test, because comparing NaN with 0 gives false and a plain "duration <= 0" would let
  // NaN through. With a duration of 2 seconds and a frame of 0.5, t grows by 0.25 and reaches 1 in
  // four steps.
  if (!(duration > 0)) return 1;
  return t + real_dt / duration;
}

}  // namespace

// The result is dropped: the call is here for its side effect of filling my_animation.
void FlapClass::OnFirstFrame() {
  Player();
}

ClipPlayer* FlapClass::Player() {
  // Looked up before the first frame; also on first use, because a saved level may hard-set a
  // flap before its own OnFirstFrame has run.
  if (!my_animation.assigned()) my_animation = sceneObject().Find<ClipPlayer>();
  return my_animation.get();
}

void FlapClass::SetCaller(DoorMain* door) {
  return_result_state_to = door;
}

void FlapClass::StartOpen(OPEN_DIRECTION direction) {
  StopRoutines();
  my_state = DOOR_STATE::INACTION_OPEN;
  // Must be set before StartMovement, which reads it through OpenRotation or, in the clip routine,
  // OpeningClip.
  _direction = direction;
  StartMovement(DOOR_STATE::OPENED);
  Report();
  OnOpeningStarts.Fire();
}

void FlapClass::StartClose() {
  StopRoutines();
  my_state = DOOR_STATE::INACTION_CLOSE;
  StartMovement(DOOR_STATE::CLOSED);
  Report();
  OnClosingStarts.Fire();
}

// Starts the position and rotation parts, or marks a part as done at once when it has nothing to
// do: the flap already stands at the target position, or the stored rotation is unset. With
// close_rotation_quaternion at (0, 0, 0, 0), for example, a close lasts only as long as its
// position part.
void FlapClass::StartMovement(DOOR_STATE target) {
  if (moovement_type == FLAP_MOOVEMENT_TYPE::ANIMATION_CURVESS) {
    StartRoutine(CurvesDoorMoovement(target));
    return;
  }
  const bool closing = target == DOOR_STATE::CLOSED;
  const Vec3 position = closing ? close_position : open_position;
  if (!isPositionValid(transform().localPosition(), position)) {
    WaitForLerpEnds(kPositionPart, target);
  } else {
    StartRoutine(LerpDoorMoovement(target));
  }
  const Quat rotation = closing ? close_rotation_quaternion : OpenRotation();
  if (!isQuaternionValid(rotation)) {
    WaitForLerpEnds(kRotationPart, target);
  } else {
    StartRoutine(LerpDoorRotation(target));
  }
}

void FlapClass::Report() {
  if (DoorMain* door = return_result_state_to.get()) door->CheckDoorStatus();
}

Routine FlapClass::LerpDoorMoovement(DOOR_STATE state) {
  const bool closing = state == DOOR_STATE::CLOSED;
  const Vec3 start = transform().localPosition();
  float t = 0;
  do {
    t = Advance(t, closing ? close_position_speed : open_position_speed,
                engine().time().realFrameInterval);
    // Read again in each step, so a pose edited during the movement is followed, while the start
    // stays fixed. Saturate stops a long last frame from overshooting: t = 0.9 plus a step of 0.25
    // lands on the target, not 15% past it.
    const Vec3 target = closing ? close_position : open_position;
    transform().set_localPosition(start + (target - start) * Saturate(t));
    co_await NextFrame{};
  } while (t < 1);
  WaitForLerpEnds(kPositionPart, state);
}

Routine FlapClass::LerpDoorRotation(DOOR_STATE state) {
  const bool closing = state == DOOR_STATE::CLOSED;
  const Quat start = transform().localRotation();
  float t = 0;
  do {
    t = Advance(t, closing ? close_rotation_speed : open_rotation_speed,
                engine().time().realFrameInterval);
    const Quat target = closing ? close_rotation_quaternion : OpenRotation();
    transform().set_localRotation(Lerp(start, target, t));
    co_await NextFrame{};
  } while (t < 1);
  WaitForLerpEnds(kRotationPart, state);
}

Routine FlapClass::CurvesDoorMoovement(DOOR_STATE state) {
  const AnimationClip* clip = state == DOOR_STATE::CLOSED ? ClosingClip() : OpeningClip();
  ClipPlayer* player = Player();
  // Playing needs both a player and a clip, but the wait below depends on the clip alone, so
  // without a player the movement still takes the clip's length and then completes.
  if (player != nullptr && clip != nullptr) {
    player->set_clip(clip);
    player->CrossFade(clip->name(), kCrossFadeSeconds);
  }
  // Without a clip the movement has no length: it completes at the next resume.
  co_await WaitSeconds{clip != nullptr ? clip->length : 0.0f};
  CompleteMovement(state);
}

// Both parts end up here, from their routines or straight from StartMovement, in either order;
// only a call that finds both flags set completes the movement.
void FlapClass::WaitForLerpEnds(int operation, DOOR_STATE state) {
  if (operation == kPositionPart) lerpmove_isdone = true;
  if (operation == kRotationPart) lerprotaion_isdone = true;
  if (!(lerpmove_isdone && lerprotaion_isdone)) return;
  CompleteMovement(state);
  lerpmove_isdone = false;
  lerprotaion_isdone = false;
}

void FlapClass::CompleteMovement(DOOR_STATE state) {
  if (state != DOOR_STATE::CLOSED) {
    HardSetOpen();
    OnOpeningEnds.Fire();
  } else {
    HardSetClosed();
    OnClosingEnds.Fire();
  }
}

void FlapClass::HardSetState(DOOR_STATE state, bool should_invoke) {
  if (state != DOOR_STATE::CLOSED) {
    HardSetOpen();
    if (should_invoke) OnOpeningEnds.Fire();
  } else {
    HardSetClosed();
    if (should_invoke) OnClosingEnds.Fire();
  }
}

// A flap that has no controller yet looks for one on its parent's object, so a hard set can report
// even before SetCaller was called. my_state is set before Report, so the controller can read the
// new state.
void FlapClass::HardSetOpen() {
  StopRoutines();
  HardSetPose(open_position, OpenRotation(), OpeningClip());
  my_state = DOOR_STATE::OPENED;
  if (!return_result_state_to) {
    const Transform* parent = transform().parent();
    if (parent != nullptr) return_result_state_to = parent->sceneObject().Find<DoorMain>();
  }
  Report();
}

void FlapClass::HardSetClosed() {
  StopRoutines();
  HardSetPose(close_position, close_rotation_quaternion, ClosingClip());
  my_state = DOOR_STATE::CLOSED;
  if (!return_result_state_to) {
    const Transform* parent = transform().parent();
    if (parent != nullptr) return_result_state_to = parent->sceneObject().Find<DoorMain>();
  }
  Report();
}

void FlapClass::HardSetPose(Vec3 position, Quat rotation, const AnimationClip* clip) {
  if (moovement_type == FLAP_MOOVEMENT_TYPE::START_END_LERP) {
    transform().set_localPosition(position);
    ApplyStoredRotation(rotation);
    return;
  }
  ClipPlayer* player = Player();
  if (player == nullptr || clip == nullptr) return;
  // The player must know the clip by name before its state can be fetched below. Putting the time
  // at the clip's full length makes Sample apply the end pose instead of the first one.
  if (player->state(clip->name()) == nullptr) player->AddClip(clip, clip->name());
  AnimationState* state = player->state(clip->name());
  state->time = state->length();
  player->Play(clip->name());
  // Pose now: a hard set is a jump, not something to wait a frame for.
  player->Sample();
}

void FlapClass::ApplyStoredRotation(Quat rotation) {
  // A stored (0, 0, 0, 0) means "does not rotate": writing it would leave the flap with no
  // usable orientation, so the current one is kept.
  if (isQuaternionValid(rotation)) {
    transform().set_localRotation(rotation);
  } else if (!isQuaternionValid(transform().localRotation())) {
    transform().set_localRotation(Quat::identity());
  }
}

Quat FlapClass::OpenRotation() const {
  return _direction == OPEN_DIRECTION::DIRECT ? open_rotation_quaternion
                                              : open_rotation_quaternion_rev;
}

const AnimationClip* FlapClass::OpeningClip() const {
  return _direction != OPEN_DIRECTION::DIRECT ? opening_animation_rev : opening_animation;
}

const AnimationClip* FlapClass::ClosingClip() const {
  return _direction != OPEN_DIRECTION::DIRECT ? closing_animation_rev : closing_animation;
}

bool FlapClass::isQuaternionValid(Quat quaternion) {
  const bool all_zero = IsZero(quaternion);
  // One test on the sum finds a NaN in any of the four components, because NaN carries through
  // addition.
  return !all_zero && !std::isnan(quaternion.x + quaternion.y + quaternion.z + quaternion.w);
}

// Despite the name, this asks whether there is any distance to cover: StartMovement skips the
// position part when it returns false. A NaN component counts as different.
bool FlapClass::isPositionValid(Vec3 positio1, Vec3 positio2) {
  return positio1.x != positio2.x || positio1.y != positio2.y || positio1.z != positio2.z;
}

void FlapClass::EDITOR_GetOpenCoords() {
  open_position = transform().localPosition();
}
void FlapClass::EDITOR_GetCloseCoords() {
  close_position = transform().localPosition();
}
void FlapClass::EDITOR_SetOpenCoords() {
  transform().set_localPosition(open_position);
}
void FlapClass::EDITOR_SetCloseCoords() {
  transform().set_localPosition(close_position);
}
void FlapClass::EDITOR_GetOpenQuaternion() {
  open_rotation_quaternion = transform().localRotation();
}
void FlapClass::EDITOR_GetOpenQuaternionRev() {
  open_rotation_quaternion_rev = transform().localRotation();
}
void FlapClass::EDITOR_GetCloseQuaternion() {
  close_rotation_quaternion = transform().localRotation();
}
void FlapClass::EDITOR_SetOpenQuaternion() {
  ApplyStoredRotation(open_rotation_quaternion);
}
void FlapClass::EDITOR_SetOpenQuaternionRev() {
  ApplyStoredRotation(open_rotation_quaternion_rev);
}
void FlapClass::EDITOR_SetCloseQuaternion() {
  ApplyStoredRotation(close_rotation_quaternion);
}

}  // namespace hg
