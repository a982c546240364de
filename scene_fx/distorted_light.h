#pragma once
// A light that jumps between its own colour and a distortion colour at random intervals.

#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

class Light;

/// Before the first frame `myLight` becomes the light on its own object and `baseColor` that
/// light's colour. Every frame `blinkIterator` counts the scaled frame interval; once it reaches
/// `blinkFrequency`, it restarts at half a random draw of 0..blinkFrequency (shared generator),
/// and the light swaps colours: the distortion colour when it shows anything else, its own
/// colour when it shows the distortion colour. The first change comes after `blinkFrequency`
/// seconds, later ones after between half of it and all of it. Without a light on its object the
/// timing runs on and no colour changes.
class HE_H_distortedLight : public GameComponent {
 public:
  Rgba distortColor{1, 1, 1, 1};
  Rgba baseColor{1, 1, 1, 1};
  /// Longest time between two colour changes, scaled seconds.
  float blinkFrequency = 1;
  /// Run-time state: time counted towards the next change.
  float blinkIterator = 0;
  Ref<Light> myLight;

  void OnFirstFrame() override;
  void OnFrame() override;

  /// Colours count as equal when the squared component differences sum below 1e-10.
  static bool SameColor(const Rgba& a, const Rgba& b);
};

}  // namespace hg
