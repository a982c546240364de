#pragma once
// What the demo ad provider shows right now, as plain state the front end draws.

#include <string>

namespace hg {

enum class AdPanelKind { None, Interstitial, RewardedVideo };

struct AdPanelState {
  AdPanelKind kind = AdPanelKind::None;
  /// Advertiser (demo network) of the ad on screen.
  std::string advertiser;
  /// Interstitial: real seconds until it closes by itself (0 when it waits for the close
  /// button). Rewarded video: the countdown until it counts as watched.
  float seconds_left = 0;
  /// The close button works now (a rewarded video closed before its end earns nothing).
  bool can_close = false;
  bool visible() const { return kind != AdPanelKind::None; }
};

}  // namespace hg
