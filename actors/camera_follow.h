#pragma once
// A camera that keeps its offset from a target and smoothly catches up, facing the target.

#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

/// Once per frame, after the frame's other work: the desired place is the target's position plus
/// the offset `Z` taken before the first frame; the camera's height is first raised by
/// `offSet`, then it moves the fraction (frame time × `SmootFactor`, at most 1) of the way there
/// and turns to face the target (world up). With a steady target it settles slightly above the
/// desired height. A frame time of 0 (a paused game) moves and turns nothing.
class cameraFollow : public GameComponent {
 public:
  Ref<SceneObject> TargetOB;
  /// Catch-up rate, per second.
  float SmootFactor = 1;
  /// Run-time state: height added before each catch-up step.
  float offSet = 0.01f;
  /// Run-time state: the camera's offset from the target, taken before the first frame.
  Vec3 Z{};

  void OnFirstFrame() override;
  void OnLateFrame() override;
};

}  // namespace hg
