#pragma once
// A light that flickers: new random intensities after random pauses.

#include "core/scene/game_component.h"

namespace hg {

class Light;

/// Acts on the light of its own object. Every frame while `BlinkOn` is set, the pause runs down
/// by the scaled frame interval; once it is 0 or less, a new pause is drawn from the shared
/// random generator (MinTime..MaxTime), then a new intensity (MinIntensity..MaxIntensity), both
/// ends included. So the intensity changes at most once a frame, at once on the first frame,
/// and never while the time scale is 0. Without a light on its object only the pause is drawn.
class QT_LightBlink : public GameComponent {
 public:
  /// Shortest pause between two intensity changes, scaled seconds.
  float MinTime = 0;
  /// Longest pause; the default is shorter than a frame, so the light changes every frame.
  float MaxTime = 0.005f;
  float MinIntensity = 0;
  float MaxIntensity = 4;
  /// The light flickers only while set; cleared, it keeps its last intensity.
  bool BlinkOn = true;
  /// Run-time state: scaled seconds left until the next change.
  float pauseTime = 0;

  void OnFrame() override;

 private:
  Ref<Light> light_;  // the own object's light, looked up again while absent
};

}  // namespace hg
