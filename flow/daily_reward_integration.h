#pragma once
// Ties the menus' daily and timed reward screens to the balances: a claimed prize is logged,
// added to its balance and written to the device at once.

#include "core/scene/game_component.h"

namespace hg {

/// Daily prizes go to "Currency". While enabled it listens to the daily screen's claims.
class IntegrationDailyRewards : public GameComponent {
 public:
  void OnEnabled() override;
  void OnDisabled() override;

  /// A claimed prize by its number: logs the prize's unit text, then its amount (info), adds the
  /// amount to "Currency" (held to the 32-bit range) and saves the store. A number the screen
  /// has no prize for (or no screen) gives nothing, with a warning.
  void OnClaimPrize(int prize);
};

/// Timed prizes go to "MY_REWARD_KEY". While enabled it listens to the timed screen's claims.
class IntegrationTimedRewards : public GameComponent {
 public:
  void OnEnabled() override;
  void OnDisabled() override;

  /// As IntegrationDailyRewards::OnClaimPrize, for the timed screen and "MY_REWARD_KEY".
  void OnClaimPrize(int prize);
};

}  // namespace hg
