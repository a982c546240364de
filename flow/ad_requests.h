#pragma once
// The ad requests of the level, the menus and the loading screen, in one place: interstitials
// (with or without a closing callback, or from a numbered network) and rewarded videos by kind.

#include <functional>
#include <string>

namespace hg {

/// Asks the ad service for an interstitial; the game goes on at once and nothing waits for it.
/// `on_closed` receives the advertiser's name when the ad closes (never for an ad not shown).
void RequestInterstitial(std::function<void(const std::string& advertiser)> on_closed = {});
/// An interstitial from ad network `network` (0 is the service's first), without callback.
void RequestInterstitialFrom(int network);
/// Asks the live ad manager for a rewarded video of reward `kind` (1..5); the matching reward
/// event is raised when it has been watched to the end. Without an ad manager nothing shows.
void RequestRewardedVideo(int kind);

}  // namespace hg
