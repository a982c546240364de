/*
 * Credits claimed prizes from two reward screens through one shared helper. Each component joins
 * its screen's claim event while enabled; its handler looks the prize number up on the live
 * screen, then hands Credit the result with a screen name for the log and the prefs key to raise.
 */
#include "flow/daily_reward_integration.h"

#include <string>
#include <string_view>

#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/services/daily_rewards.h"
#include "core/services/timed_rewards.h"
#include "flow/balances.h"

namespace hg {
namespace {

constexpr std::string_view kTimedRewardKey = "MY_REWARD_KEY";

// A null prize covers both a missing screen and an unknown number; it returns before the store is
// touched.
void Credit(const RewardPrize* prize, int number, std::string_view screen, std::string_view key) {
  if (prize == nullptr) {
    Log::Warning(std::string(screen) + ": no prize number " + std::to_string(number) +
                 "; nothing was credited");
    return;
  }
  Log::Info(prize->unit);
  Log::Info(std::to_string(prize->amount));
  AddToBalance(key, prize->amount);
  // Saving comes after the add, so that the written data includes the new balance.
  PrefsStore::Global().Save();
}

}  // namespace

void IntegrationDailyRewards::OnEnabled() {
  DailyRewards::OnClaimPrize().Join(this, &IntegrationDailyRewards::OnClaimPrize);
}

void IntegrationDailyRewards::OnDisabled() {
  DailyRewards::OnClaimPrize().Leave(this, &IntegrationDailyRewards::OnClaimPrize);
}

void IntegrationDailyRewards::OnClaimPrize(int prize) {
  const DailyRewards* screen = DailyRewards::Instance();
  Credit(screen != nullptr ? screen->GetPrize(prize) : nullptr, prize, "Daily rewards",
         kCurrencyKey);
}

void IntegrationTimedRewards::OnEnabled() {
  TimedRewards::OnClaimPrize().Join(this, &IntegrationTimedRewards::OnClaimPrize);
}

void IntegrationTimedRewards::OnDisabled() {
  TimedRewards::OnClaimPrize().Leave(this, &IntegrationTimedRewards::OnClaimPrize);
}

void IntegrationTimedRewards::OnClaimPrize(int prize) {
  const TimedRewards* screen = TimedRewards::Instance();
  Credit(screen != nullptr ? screen->GetPrize(prize) : nullptr, prize, "Timed rewards",
         kTimedRewardKey);
}

}  // namespace hg
