#pragma once
// The timed reward screen of the menus: a prize drawn at random from its list once the timer
// has run out (`waitSeconds` of calendar time from the last claim; the end is kept in the prefs
// store as "TimedRewards ReadyAt", so it runs while the game is closed). While enabled it joins
// the reward events: double cash (kind 2) gives the last prize once more, random reward (kind
// 5) gives a prize at once without waiting for the timer (and restarts it).

#include <cstdint>
#include <vector>

#include "core/events/class_event.h"
#include "core/scene/game_component.h"
#include "core/services/reward_prize.h"

namespace hg {

class TimedRewards : public GameComponent {
 public:
  std::vector<RewardPrize> prizes;
  /// Seconds between claims (4 hours).
  float waitSeconds = 4 * 60 * 60;

  /// The live screen: the first one created wins; a second removes itself (with a warning).
  static TimedRewards* Instance();
  /// Raised on each prize given with its index in `prizes`; a doubled prize is raised again.
  static ClassEvent<int>& OnClaimPrize();

  const RewardPrize* GetPrize(int index) const;
  /// True when there are prizes and the timer has run out.
  bool CanClaim() const;
  /// Whole seconds until the next claim (0 when claimable).
  int64_t SecondsLeft() const;
  /// Index of the last prize given in this run, -1 before the first.
  int lastPrize() const { return last_prize_; }

  /// Claims a prize when the timer has run out.
  void Claim();
  /// Double-cash reward: the last prize once more, at most once per prize.
  void DoubleLastReward();
  /// Random reward: a prize now, whatever the timer says.
  void GiveRewardNow();
  /// Buttons: ask the ad manager for a video of kind 2 (double) or 5 (prize now).
  void WatchVideoToDouble();
  void WatchVideoForReward();

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void GivePrize();

  int last_prize_ = -1;
  bool last_doubled_ = false;
};

}  // namespace hg
