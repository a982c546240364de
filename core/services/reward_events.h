#pragma once
// The class-wide reward events by kind, shared by the game's ad manager (which raises them when
// a rewarded video completes) and the screens that give rewards (which join them while they are
// enabled). Kinds: 1 life, 2 double cash, 3 coins, 4 unlock, 5 random reward.

#include "core/events/class_event.h"

#include <functional>

namespace hg {

class RewardEvents {
 public:
  static constexpr int kLife = 1;
  static constexpr int kDoubleCash = 2;
  static constexpr int kCoins = 3;
  static constexpr int kUnlock = 4;
  static constexpr int kRandom = 5;

  static ClassEvent<>& RewardLife();
  static ClassEvent<>& RewardDoubleCash();
  static ClassEvent<>& RewardCoins();
  static ClassEvent<>& RewardUnlock();
  static ClassEvent<>& RandomReward();
  /// The event of `kind`, or nullptr outside 1..5.
  static ClassEvent<>* ForKind(int kind);
  /// Raises the event of `kind`: every listener joined now gives its reward. Kinds outside 1..5
  /// raise nothing.
  static void Raise(int kind);

  /// Asks for a rewarded video of `kind` (the ad manager installs the requester: a screen of
  /// core asks through here without knowing the game's ad manager). Without a requester the
  /// request is dropped with a warning.
  using Requester = std::function<void(int kind)>;
  static void SetRequester(Requester requester);
  static void RequestVideo(int kind);
};

}  // namespace hg
