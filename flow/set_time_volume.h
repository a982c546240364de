#pragma once
// Silences the whole game while its panel is shown.

#include "core/scene/game_component.h"

namespace hg {

/// Shown: listener volume 0 and listener paused. Hidden: full volume (1) and no pause, whatever
/// the volume was before it was shown.
class SetTimeVolume : public GameComponent {
 public:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace hg
