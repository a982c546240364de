#include "flow/ad_requests.h"

#include <utility>

#include "core/services/ad_service.h"
#include "core/services/reward_events.h"

namespace hg {

void RequestInterstitial(std::function<void(const std::string& advertiser)> on_closed) {
  if (on_closed) {
    AdService::Global().ShowInterstitial(std::move(on_closed));
  } else {
    AdService::Global().ShowInterstitial();
  }
}

void RequestInterstitialFrom(int network) {
  AdService::Global().ShowInterstitialFrom(network);
}

// The ad manager installs itself as the requester of reward videos, so the menus reach it
// without holding it.
void RequestRewardedVideo(int kind) {
  RewardEvents::RequestVideo(kind);
}

}  // namespace hg
