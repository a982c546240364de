#pragma once
// A screen that pays loot money for a watched rewarded video.

#include <cstdint>

#include "core/scene/game_component.h"

namespace hg {

/// While enabled, its reward joins the coins reward event (kind 3): every kind-3 video completed
/// meanwhile pays, whichever screen asked for it. Disabled before the video ends: no reward.
class WatchVideoForReward : public GameComponent {
 public:
  /// "Gold" added per completed video.
  int32_t RewardAmount = 10;

  void OnEnabled() override;
  void OnDisabled() override;

  /// Button: asks the ad manager for a rewarded video of kind 3 (coins).
  void WatchVideo();
  /// The reward: "Gold" + `RewardAmount`, held to the 32-bit range.
  void GetCoinsReward();
};

}  // namespace hg
