#pragma once
// Moving and turning transforms over time: the calls the game makes.
//
//   Tweens::Move(obj.transform(), marker.position(), 2.0f);
//   Tweens::Rotate(obj.transform(), marker.euler(), 2.0f);

#include <cstdint>

#include "core/math/vec.h"

namespace hg {

class Transform;

/// How progress maps to position along the way. Linear is the default (the tweening library's own
/// default): constant speed from start to end.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine };

/// Names one started tween; stale handles are harmless (they read inactive, killing does nothing).
struct TweenHandle {
  uint32_t id = 0;
  bool operator==(const TweenHandle&) const = default;
};

/// Tweens run in scaled time (phase 7; they halt while the time scale is 0) and start from the
/// transform's world pose at the call. Several may run on one transform at once: each writes its
/// own part every frame in the order they were started, so of two moves the later one shows. A
/// tween of 0 seconds or less lands on its target in the next frame. A tween whose object is
/// destroyed ends quietly; an inactive object's tweens keep running.
class Tweens {
 public:
  /// Moves the world position to `world_target` over `seconds`.
  static TweenHandle Move(Transform& transform, Vec3 world_target, float seconds,
                          Ease ease = Ease::Linear);
  /// Turns the world rotation to the Euler angles `world_euler_target` (degrees) over `seconds`,
  /// each angle the shorter way round (350 to 10 goes up through 0, not down through 180).
  static TweenHandle Rotate(Transform& transform, Vec3 world_euler_target, float seconds,
                            Ease ease = Ease::Linear);
  /// Ends the tween where it is now (the transform keeps its current pose).
  static void Kill(TweenHandle tween);
  static bool IsActive(TweenHandle tween);
};

}  // namespace hg
