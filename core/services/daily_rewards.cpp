/*
 * Gives out prizes from a list and keeps its progress in two PrefsStore integers, so the component
 * itself holds no claim state. Claim refuses while the stored day equals today's; otherwise it
 * takes the index from nextPrize, stores both keys and fires the event.
 */
#include "core/services/daily_rewards.h"

#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"
#include "core/services/wall_clock.h"

namespace hg {
namespace {

constexpr const char* kDayKey = "DailyRewards Day";
constexpr const char* kNextKey = "DailyRewards Next";

Ref<DailyRewards>& instance() {
  static Ref<DailyRewards> ref;
  return ref;
}

// Day numbers fit an int for millions of years; stored +1 so that an absent key (0) means never.
int StoredToday() {
  return static_cast<int>(WallClock::LocalDay()) + 1;
}

}  // namespace

DailyRewards* DailyRewards::Instance() {
  return instance().get();
}

ClassEvent<int>& DailyRewards::OnClaimPrize() {
  static ClassEvent<int>* event = new ClassEvent<int>();
  return *event;
}

void DailyRewards::OnCreate() {
  if (instance() && instance().get() != this) {
    Log::Warning("A second DailyRewards screen was removed");
    engine().Destroy(*this);
    return;
  }
  instance() = this;
}

void DailyRewards::OnDestroyed() {
  // A removed duplicate is destroyed too, and must not clear the reference to the live screen.
  if (instance().get() == this) instance().reset();
}

const RewardPrize* DailyRewards::GetPrize(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= prizes.size()) return nullptr;
  return &prizes[static_cast<size_t>(index)];
}

int DailyRewards::nextPrize() const {
  if (prizes.empty()) return 0;
  const int next = PrefsStore::Global().GetInt(kNextKey);
  // A list shortened since the last run starts over rather than pointing past its end.
  return next >= 0 && static_cast<size_t>(next) < prizes.size() ? next : 0;
}

bool DailyRewards::CanClaim() const {
  return !prizes.empty() && PrefsStore::Global().GetInt(kDayKey) != StoredToday();
}

void DailyRewards::Claim() {
  if (!CanClaim()) return;
  const int index = nextPrize();
  PrefsStore& prefs = PrefsStore::Global();
  // Both keys are stored before the event fires, so a listener that asks CanClaim or nextPrize
  // sees the state after this claim.
  prefs.SetInt(kDayKey, StoredToday());
  // With three prizes, claiming index 1 stores 2, and claiming index 2 stores 0.
  prefs.SetInt(kNextKey, static_cast<size_t>(index + 1) < prizes.size() ? index + 1 : 0);
  OnClaimPrize().Fire(index);
}

}  // namespace hg
