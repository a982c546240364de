#pragma once
// A plain first-person look: the camera pitches, its parent character yaws.

#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

/// Sits on the camera, a child of the character. Each frame while `can_look`, the raw pointer
/// axes times `sensitivity` add to the angles (no frame time: the angles follow the axes), the
/// pitch is clamped to -75..75 degrees, the camera turns to the pitch and the character to the
/// yaw. Before the first frame it takes its parent as the character, enables looking and locks
/// the cursor.
class LookingScript : public GameComponent {
 public:
  static constexpr float kPitchLimit = 75;

  /// Degrees per unit of axis movement.
  float sensitivity = 5;
  /// Accumulated degrees: x the yaw of the character, y the pitch of the camera.
  Vec2 mouseLook{0, 0};
  /// Set before the first frame to the parent's object; without a parent only the camera pitches.
  Ref<SceneObject> character;
  bool can_look = false;

  void OnFirstFrame() override;
  void OnFrame() override;

  void EnableLook() { can_look = true; }
  /// The angles stay; looking continues from them after EnableLook.
  void DisableLook() { can_look = false; }
  /// Locks and hides the input layer's cursor.
  void LockCursor();
  /// Frees and shows it.
  void UnlockCursor();
};

}  // namespace hg
