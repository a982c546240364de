/*
 * Draws prizes from a list, restarts a calendar timer with each draw and announces the prize by
 * its index; giving out the unit and amount is left to the listeners. Claim and GiveRewardNow meet
 * in GivePrize, but Claim checks the timer first. The end time goes to the prefs store, while the
 * last prize and its doubled mark live in the object and are gone after a restart. One screen at a
 * time holds the static reference, and that one joins the reward events.
 */
#include "core/services/timed_rewards.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"
#include "core/services/reward_events.h"
#include "core/services/wall_clock.h"
#include "core/util/random.h"

namespace hg {
namespace {

// A decimal string: the end time is 64-bit seconds, beyond what a stored int holds after 2038.
constexpr const char* kReadyAtKey = "TimedRewards ReadyAt";

Ref<TimedRewards>& instance() {
  static Ref<TimedRewards> ref;
  return ref;
}

int64_t ReadyAt() {
  const std::string text = PrefsStore::Global().GetString(kReadyAtKey);
  int64_t value = 0;
  // Parsing stops at the first character that is not part of the number, so "17x" yields 17 but
  // fails the end check below and counts as 0, which means ready.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A damaged value must not lock the player out.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

}  // namespace

TimedRewards* TimedRewards::Instance() {
  return instance().get();
}

ClassEvent<int>& TimedRewards::OnClaimPrize() {
  static ClassEvent<int>* event = new ClassEvent<int>();
  return *event;
}

void TimedRewards::OnCreate() {
  if (instance() && instance().get() != this) {
    Log::Warning("A second TimedRewards screen was removed");
    engine().Destroy(*this);
    return;
  }
  instance() = this;
}

void TimedRewards::OnEnabled() {
  if (instance().get() != this) return;  // the removed second copy joins nothing
  RewardEvents::RewardDoubleCash().Join(this, &TimedRewards::DoubleLastReward);
  RewardEvents::RandomReward().Join(this, &TimedRewards::GiveRewardNow);
}

void TimedRewards::OnDisabled() {
  RewardEvents::RewardDoubleCash().Leave(this, &TimedRewards::DoubleLastReward);
  RewardEvents::RandomReward().Leave(this, &TimedRewards::GiveRewardNow);
}

void TimedRewards::OnDestroyed() {
  // A removed second copy also gets here, and it must not clear the reference to the first.
  if (instance().get() == this) instance().reset();
}

const RewardPrize* TimedRewards::GetPrize(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= prizes.size()) return nullptr;
  return &prizes[static_cast<size_t>(index)];
}

int64_t TimedRewards::SecondsLeft() const {
  // With the default wait of 14400, a prize given at 1000 stores 15400, so at 5000 there are 10400
  // seconds left. If the clock is set back to 500, the result is 14900, more than a whole wait,
  // and the prize becomes claimable.
  const int64_t left = ReadyAt() - WallClock::Now();
  // A clock turned back by more than one wait must not lock the player out for longer.
  const auto wait = static_cast<int64_t>(std::ceil(waitSeconds));
  if (left > wait) return 0;
  return left > 0 ? left : 0;
}

bool TimedRewards::CanClaim() const {
  return !prizes.empty() && SecondsLeft() == 0;
}

void TimedRewards::Claim() {
  if (CanClaim()) GivePrize();
}

void TimedRewards::DoubleLastReward() {
  if (GetPrize(last_prize_) == nullptr || last_doubled_) return;
  // Marked before the event fires, so a listener that calls back in cannot double the same prize
  // again. The timer is left alone.
  last_doubled_ = true;
  OnClaimPrize().Fire(last_prize_);
}

void TimedRewards::GiveRewardNow() {
  if (!prizes.empty()) GivePrize();
}

void TimedRewards::WatchVideoToDouble() {
  RewardEvents::RequestVideo(RewardEvents::kDoubleCash);
}

void TimedRewards::WatchVideoForReward() {
  RewardEvents::RequestVideo(RewardEvents::kRandom);
}

// Callers check that the list is not empty. State and timer are updated before the event fires, so
// listeners already see the new prize and the restarted wait.
void TimedRewards::GivePrize() {
  const int index = Random::Range(0, static_cast<int>(prizes.size()));
  last_prize_ = index;
  last_doubled_ = false;
  const auto wait = static_cast<int64_t>(std::ceil(waitSeconds > 0 ? waitSeconds : 0));
  PrefsStore::Global().SetString(kReadyAtKey, std::to_string(WallClock::Now() + wait));
  OnClaimPrize().Fire(index);
}

}  // namespace hg
