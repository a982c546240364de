#pragma once
// The music volume slider of the settings panel.

#include "core/scene/game_component.h"
#include "core/ui/slider.h"

namespace hg {

/// Every frame the live music handler's source takes the slider's value (the slider runs from
/// 0 to 1); without a live handler no volume is set. The value is kept in the prefs store
/// ("MusicVolume") when the player changes it, and the slider starts from the stored value, so
/// the choice survives a restart.
class VolumeAdjust : public GameComponent {
 public:
  /// The slider on this object (set before the first frame).
  Ref<Slider> mySlider;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  /// The value last stored or restored; a different value is a change by the player.
  float kept_ = -1;
};

}  // namespace hg
