#pragma once
// The daily reward screen of the menus: one prize a calendar day (local midnight starts a new
// day), in list order, starting over after the last. What was claimed when is kept in the
// prefs store ("DailyRewards Day", "DailyRewards Next"), so it holds across runs.

#include <vector>

#include "core/events/class_event.h"
#include "core/scene/game_component.h"
#include "core/services/reward_prize.h"

namespace hg {

class DailyRewards : public GameComponent {
 public:
  std::vector<RewardPrize> prizes;

  /// The live screen: the first one created wins; a second removes itself (with a warning).
  static DailyRewards* Instance();
  /// Raised on each claim with the claimed prize's index in `prizes` (0 is the first).
  /// Class-wide, so that listeners may join before the screen exists.
  static ClassEvent<int>& OnClaimPrize();

  /// The prize at `index`, or nullptr outside the list.
  const RewardPrize* GetPrize(int index) const;
  /// Index of the prize the next claim gives.
  int nextPrize() const;
  /// True when there are prizes and none has been claimed today.
  bool CanClaim() const;
  /// Claims today's prize (nothing when CanClaim is false).
  void Claim();

  void OnCreate() override;
  void OnDestroyed() override;
};

}  // namespace hg
