/*
 * Holds one process-wide event per reward kind and a replaceable function that is asked to show a
 * video. RequestVideo only forwards the kind and fires nothing itself; listeners hear of a reward
 * through Raise or a direct Fire.
 */
#include "core/services/reward_events.h"

#include <array>
#include <string>
#include <utility>

#include "core/log/log.h"

namespace hg {
namespace {

struct Events {
  std::array<ClassEvent<>, 5> by_kind;
  RewardEvents::Requester requester;
};

Events& events() {
  static Events* e = new Events();  // process lifetime, like the listeners' screens expect
  return *e;
}

}  // namespace

ClassEvent<>& RewardEvents::RewardLife() {
  return events().by_kind[0];
}
ClassEvent<>& RewardEvents::RewardDoubleCash() {
  return events().by_kind[1];
}
ClassEvent<>& RewardEvents::RewardCoins() {
  return events().by_kind[2];
}
ClassEvent<>& RewardEvents::RewardUnlock() {
  return events().by_kind[3];
}
ClassEvent<>& RewardEvents::RandomReward() {
  return events().by_kind[4];
}

ClassEvent<>* RewardEvents::ForKind(int kind) {
  if (kind < kLife || kind > kRandom) return nullptr;
  // The slot is the kind less one: kind 3 reaches slot 2, the event RewardCoins returns. The named
  // accessors and the kind numbers must keep the same order.
  return &events().by_kind[static_cast<size_t>(kind - 1)];
}

void RewardEvents::Raise(int kind) {
  // An unknown kind is ignored without a warning.
  if (ClassEvent<>* event = ForKind(kind)) event->Fire();
}

void RewardEvents::SetRequester(Requester requester) {
  events().requester = std::move(requester);
}

void RewardEvents::RequestVideo(int kind) {
  if (!events().requester) {
    Log::Warning("No ad manager to show a rewarded video of kind " + std::to_string(kind));
    return;
  }
  events().requester(kind);
}

}  // namespace hg
