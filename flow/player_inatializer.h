#pragma once
// Sets the first-person kit player's starting hit, hunger and thirst points.

#include "core/scene/game_component.h"
#include "core/services/first_person_body.h"

namespace hg {

/// The kit keeps each value within 0..100. The defaults give a healthy, fed player, so a
/// placement that sets nothing does not kill it.
class PlayerInatializer : public GameComponent {
 public:
  static constexpr float kDelaySeconds = 0.5f;

  /// The first-person kit's player.
  Ref<FirstPersonBody> myPlayer;
  float healthValue = 100;
  float hungerValue = 0;
  float thristValue = 0;

  /// Inatialize after 0.5 seconds of scaled time, each time it is enabled.
  void OnEnabled() override;
  /// The kit player's hit points, hunger points and thirst points take the three values.
  void Inatialize();
};

}  // namespace hg
