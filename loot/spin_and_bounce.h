#pragma once
// Spins its object about its own up axis and bobs it up and down.

#include "core/scene/game_component.h"

namespace hg {

/// Both steps follow scaled time. The bob moves the object each frame by
/// sin(t × bounceSpeed) × bounceAmount / 100 along its own up axis (t: scaled seconds since the
/// game started), so its height swings with the frame rate: about 0.05 units either side at 60
/// frames per second with the defaults. A frame with no scaled time (a paused game) moves nothing.
class SpinAndBounce : public GameComponent {
 public:
  /// Degrees per second about the own up axis.
  float spinRate = 0;
  /// Hundredths of a unit per frame at the peak.
  float bounceAmount = 0.25f;
  /// Radians per second.
  float bounceSpeed = 3;

  void OnFrame() override;
};

}  // namespace hg
