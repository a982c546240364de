#pragma once
// The hint shop: a hint costs 100 coins, a watched coin video pays 10.

#include <vector>

#include "core/scene/game_component.h"

namespace hg {

class Text;
struct StoryKindsRegistration;

/// The coin balance lives in the prefs store under "Currency". From before its first frame
/// until it is destroyed the screen's reward joins the coin reward event (kind 3), so every
/// coin video completed meanwhile pays it, whichever screen asked for the video.
class HintScreen : public GameComponent {
 public:
  /// Price of a hint in coins.
  static constexpr int kHintPrice = 100;
  /// Coins paid per completed coin video.
  static constexpr int kVideoCoins = 10;

  /// Shown when the coins do not reach the price.
  Ref<SceneObject> outOfCash;
  /// Shows the coin balance, as a plain integer.
  Ref<Text> currency;
  /// Held for scene wiring; nothing reads it.
  std::vector<Ref<SceneObject>> hints;

  /// RewardCash10 joins the coin reward event.
  void OnFirstFrame() override;
  /// Writes the balance into `currency`.
  void OnFrame() override;
  /// RewardCash10 leaves the coin reward event.
  void OnDestroyed() override;

  /// Pays 100 coins for a hint; with fewer coins `outOfCash` shows and the balance stays. What
  /// a paid hint reveals is the scene wiring's choice.
  void WantHint();
  /// Asks the ad manager for a rewarded video of the coin kind (3).
  void WatchRewardedVideo10Cash();

 private:
  friend struct StoryKindsRegistration;
  /// The listener: 10 coins more (the balance saturates, it never wraps).
  void RewardCash10();
  bool joined_ = false;
};

}  // namespace hg
