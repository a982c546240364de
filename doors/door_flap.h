#pragma once
// One moving leaf of a door: its closed pose, its open poses (one per direction), and the
// movements between them.

#include "core/events/scene_event.h"
#include "core/math/vec.h"
#include "core/scene/game_component.h"
#include "doors/door_enums.h"

namespace hg {

class ClipPlayer;
class AnimationClip;
class DoorMain;

/// Moves between its poses on request and reports every start and every rest to its controller
/// (CheckDoorStatus). Poses are local to the parent. A START_END_LERP movement interpolates
/// position and rotation, each over its own duration in real time; an ANIMATION_CURVESS movement
/// plays one clip and ends after the clip's length in scaled time.
///
/// Durations: the `*_speed` fields are seconds per movement part, whatever the distance. A
/// duration of 0 or less (or NaN) puts the part at its target in its first step, so a flap never
/// stalls half-way on a mistyped value.
///
/// Rotations: a stored rotation of (0, 0, 0, 0) means "does not rotate". A hard set never writes
/// such a rotation to the transform: the flap keeps the orientation it has (identity if that
/// itself is unusable).
class FlapClass : public GameComponent {
 public:
  FLAP_MOOVEMENT_TYPE moovement_type = FLAP_MOOVEMENT_TYPE::START_END_LERP;
  Vec3 open_position{0, 0, 0};
  Vec3 close_position{0, 0, 0};
  /// Durations in seconds (despite the names).
  float open_position_speed = 5;
  float close_position_speed = 5;
  float open_rotation_speed = 5;
  float close_rotation_speed = 5;
  Quat open_rotation_quaternion{0, 0, 0, 0};
  Quat close_rotation_quaternion{0, 0, 0, 0};
  Quat open_rotation_quaternion_rev{0, 0, 0, 0};
  /// The clip player; the one on this object when not set.
  Ref<ClipPlayer> my_animation;
  const AnimationClip* opening_animation = nullptr;
  const AnimationClip* opening_animation_rev = nullptr;
  const AnimationClip* closing_animation = nullptr;
  const AnimationClip* closing_animation_rev = nullptr;
  SceneEvent OnOpeningStarts;
  SceneEvent OnOpeningEnds;
  SceneEvent OnClosingStarts;
  SceneEvent OnClosingEnds;
  /// Parts of the current interpolated movement that have finished. Cleared only at completion:
  /// a part left done by an interrupted movement counts as done in the next one.
  bool lerpmove_isdone = false;
  bool lerprotaion_isdone = false;
  DOOR_STATE my_state = DOOR_STATE::CLOSED;
  /// Direction of the current or last opening.
  OPEN_DIRECTION _direction = OPEN_DIRECTION::DIRECT;
  /// The controller this flap reports to.
  Ref<DoorMain> return_result_state_to;

  void OnFirstFrame() override;

  void SetCaller(DoorMain* door);
  /// Replaces any movement by an opening from the current pose. A flap with nothing to move
  /// completes inside this call, so its OnOpeningEnds fires before its OnOpeningStarts.
  void StartOpen(OPEN_DIRECTION direction);
  /// The same towards the single closed pose; `_direction` is kept.
  void StartClose();
  /// At rest at once: open for any state but CLOSED; the end event fires when `should_invoke`.
  void HardSetState(DOOR_STATE state, bool should_invoke);
  DOOR_STATE GetFlapStatus() const { return my_state; }
  /// Not all four components exactly 0, and their sum not NaN.
  static bool isQuaternionValid(Quat quaternion);
  /// True when the positions differ in at least one component (exact compare).
  static bool isPositionValid(Vec3 positio1, Vec3 positio2);

  // Authoring: capture the current local pose into a stored one, or preview a stored one (an
  // unset rotation previews as "no rotation", like a hard set).
  void EDITOR_GetOpenCoords();
  void EDITOR_GetCloseCoords();
  void EDITOR_SetOpenCoords();
  void EDITOR_SetCloseCoords();
  void EDITOR_GetOpenQuaternion();
  void EDITOR_GetOpenQuaternionRev();
  void EDITOR_GetCloseQuaternion();
  void EDITOR_SetOpenQuaternion();
  void EDITOR_SetOpenQuaternionRev();
  void EDITOR_SetCloseQuaternion();

 private:
  void StartMovement(DOOR_STATE target);
  void Report();
  Routine LerpDoorMoovement(DOOR_STATE state);
  Routine LerpDoorRotation(DOOR_STATE state);
  Routine CurvesDoorMoovement(DOOR_STATE state);
  void WaitForLerpEnds(int operation, DOOR_STATE state);
  void HardSetOpen();
  void HardSetClosed();
  void HardSetPose(Vec3 position, Quat rotation, const AnimationClip* clip);
  void CompleteMovement(DOOR_STATE state);
  void ApplyStoredRotation(Quat rotation);
  Quat OpenRotation() const;
  const AnimationClip* OpeningClip() const;
  const AnimationClip* ClosingClip() const;
  ClipPlayer* Player();
};

}  // namespace hg
