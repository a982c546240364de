#pragma once
// The ghost mode's effect on the player: no damage.

#include "core/scene/game_component.h"

namespace hg {

class FirstPersonBody;

/// Sits in a level next to the first-person kit's player. Each time it is enabled with "Mode"
/// 3 the player becomes invulnerable; otherwise nothing changes (it never clears the flag).
class ModeSetting : public GameComponent {
 public:
  /// The kit's player; looked up on the own object when not set.
  Ref<FirstPersonBody> myPlayer;

  void OnEnabled() override;
};

}  // namespace hg
