/*
 * Compares two key-sorted lists of touching pairs, the last step's and this one's, to find
 * contacts that began or ended. A step runs BeginStep, then Add for its contacts, then EndStep,
 * which leaves the sorted new set in previous_ for the next comparison. Events pile up in entered_
 * and left_ until ClearEvents, so Drop can append leaves between steps.
 */
#include "core/physics/contact_tracker.h"

#include <algorithm>

#include "core/physics/collider.h"

namespace hg {
namespace {

uint64_t PairKey(const Collider& a, const Collider& b) {
  // Instance ids are positive, so the two halves never collide.
  return (static_cast<uint64_t>(static_cast<uint32_t>(a.instanceId())) << 32) |
         static_cast<uint32_t>(b.instanceId());
}

bool ByKeyThenOrder(const ContactPair& x, const ContactPair& y) {
  return x.key != y.key ? x.key < y.key : x.order < y.order;
}

}  // namespace

void ContactTracker::BeginStep() {
  current_.clear();
}

void ContactTracker::Add(Collider& a, Collider& b, bool trigger, Vec3 point,
                         Vec3 normal_towards_a) {
  if (&a == &b) return;
  // Both argument orders must give one key: ids 7 and 3 always become a = 3, b = 7.
  const bool ordered = a.instanceId() < b.instanceId();
  ContactPair pair;
  pair.a = ordered ? &a : &b;
  pair.b = ordered ? &b : &a;
  pair.key = PairKey(*pair.a, *pair.b);
  pair.trigger = trigger;
  pair.point = point;
  // Swapping the pair turns the normal too, so it still points from pair.b towards pair.a.
  pair.normal = ordered ? normal_towards_a : -normal_towards_a;
  pair.order = static_cast<uint32_t>(current_.size());
  current_.push_back(pair);
}

void ContactTracker::EndStep() {
  // Of duplicate keys the first recorded one is kept (std::sort: stable_sort would allocate).
  std::sort(current_.begin(), current_.end(), ByKeyThenOrder);
  current_.erase(
      std::unique(current_.begin(), current_.end(),
                  [](const ContactPair& x, const ContactPair& y) { return x.key == y.key; }),
      current_.end());
  size_t i = 0;
  size_t j = 0;
  // A merge walk that needs both lists sorted and free of duplicates: keys {1, 4} before and {4,
  // 6} now give 1 left, 4 unchanged, 6 entered.
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
      left_.push_back(previous_[i++]);
    } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
      entered_.push_back(current_[j++]);
    } else {
      ++i;
      ++j;
    }
  }
  previous_.swap(current_);
}

void ContactTracker::Drop(const Collider& collider) {
  // Compacting in place keeps the key order that the walk in EndStep relies on.
  auto keep = previous_.begin();
  for (auto it = previous_.begin(); it != previous_.end(); ++it) {
    if (it->a == &collider || it->b == &collider) {
      left_.push_back(*it);
    } else {
      *keep++ = *it;
    }
  }
  previous_.erase(keep, previous_.end());
  // An enter not yet delivered for a collider that is going is dropped with it.
  std::erase_if(entered_,
                [&](const ContactPair& p) { return p.a == &collider || p.b == &collider; });
}

void ContactTracker::ClearEvents() {
  entered_.clear();
  left_.clear();
}

}  // namespace hg
