#pragma once
// A plain first-person movement: pushes a rigid body with the movement axes and lets it jump.

#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

class RigidBody;

/// Each frame: the body's whole velocity (falling included) is limited to 2 units per second;
/// while `can_control` is false or both movement axes read exactly 0 the body is stopped;
/// otherwise it gets an impulse of (Horizontal, 0, Vertical) x `speed` x the scaled frame time
/// in its own axes. Space adds an impulse of (0, 20, 0), which lasts until the next frame without
/// movement input. Before the first frame it takes the rigid body of its own object.
class MovementScript : public GameComponent {
 public:
  static constexpr float kSpeedLimit = 2;
  static constexpr float kJumpImpulse = 20;

  /// Push strength.
  float speed = 10;
  bool can_control = false;
  /// Set before the first frame; without a body the script does nothing.
  Ref<RigidBody> rb;

  void OnFirstFrame() override;
  void OnFrame() override;

  void EnableMovement() { can_control = true; }
  void DisableMovement() { can_control = false; }
};

}  // namespace hg
