/*
 * Asking and paying are separate: WatchVideo only sends the request, and the balance changes
 * later, when the reward event calls GetCoinsReward on a component that is still joined.
 */
#include "flow/watch_video_for_reward.h"

#include "flow/ads_manager.h"
#include "flow/balances.h"

namespace hg {

void WatchVideoForReward::OnEnabled() {
  AdsManager::RewardCoins().Join(this, &WatchVideoForReward::GetCoinsReward);
}

void WatchVideoForReward::OnDisabled() {
  AdsManager::RewardCoins().Leave(this, &WatchVideoForReward::GetCoinsReward);
}

void WatchVideoForReward::WatchVideo() {
  AdsManager::RequestRewardedVideo(RewardEvents::kCoins);
}

void WatchVideoForReward::GetCoinsReward() {
  AddToBalance(kGoldKey, RewardAmount);
}

}  // namespace hg
