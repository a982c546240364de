/*
 * Requests a rewarded video from a button and pays 50 coins when the ad manager raises its coins
 * event, which this object hears only while it is enabled.
 */
#include "flow/free_coins_offer.h"

#include "core/log/log.h"
#include "flow/ads_manager.h"
#include "flow/balances.h"

namespace hg {

void FreeCoinsOffer::OnEnabled() {
  AdsManager::RewardCoins().Join(this, &FreeCoinsOffer::RewardCoins100);
}

void FreeCoinsOffer::OnDisabled() {
  AdsManager::RewardCoins().Leave(this, &FreeCoinsOffer::RewardCoins100);
}

void FreeCoinsOffer::WatchRewardedVideoforCoins() {
  AdsManager::RequestRewardedVideo(RewardEvents::kCoins);
}

void FreeCoinsOffer::RewardCoins100() {
  AddToBalance(kCurrencyKey, kCoins);
  Log::Info("50 Coins Reward");
}

}  // namespace hg
