#pragma once
// The free-coins offer of the menus' coin panel: coins for a watched rewarded video.

#include "core/scene/game_component.h"

namespace hg {

/// Joins the coins reward event (kind 3) while enabled and leaves it while disabled, so a panel
/// hidden and shown again pays again (joining only before the first frame would pay once).
class FreeCoinsOffer : public GameComponent {
 public:
  /// Coins per completed video.
  static constexpr int kCoins = 50;

  void OnEnabled() override;
  void OnDisabled() override;

  /// Button: asks the ad manager for a rewarded video of kind 3 (coins).
  void WatchRewardedVideoforCoins();
  /// The reward: "Currency" + 50 (held to the 32-bit range); logs "50 Coins Reward".
  void RewardCoins100();
};

}  // namespace hg
