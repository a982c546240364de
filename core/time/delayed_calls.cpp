/*
 * Holds operations of components until their due time, then invokes them. RunDue moves due entries
 * from the waiting list to a batch, so a call added by a running operation lands in the list and
 * not in the batch being walked. A component's pending_calls_ counts its entries in the waiting
 * list alone, and code that adds or removes entries there must keep it in step.
 */
#include "core/time/delayed_calls.h"

#include <algorithm>

#include "core/reflect/type_registry.h"
#include "core/scene/game_component.h"

namespace hg {

void DelayedCalls::Add(GameComponent& component, const OpInfo& op, double due) {
  // Only the address of op is kept, so it must stay valid until the call has run or been
  // cancelled.
  entries_.push_back({due, seq_++, Ref<GameComponent>(&component), &op});
  // A batch never holds more than the list: it grows here, with the list, not in RunDue.
  if (batch_.capacity() < entries_.capacity()) batch_.reserve(entries_.capacity());
  ++component.pending_calls_;
}

void DelayedCalls::Cancel(const GameComponent& component) {
  // A zero count is not enough to leave early: calls already moved to the batch are no longer
  // counted but may still be about to run.
  if (component.pending_calls_ == 0 && batch_.empty()) return;
  std::erase_if(entries_, [&](const Entry& e) { return e.component.get() == &component; });
  component.pending_calls_ = 0;
  for (Entry& e : batch_) {
    if (e.component.get() == &component) e.component.reset();
  }
}

void DelayedCalls::Cancel(const GameComponent& component, std::string_view op_name) {
  const size_t removed = std::erase_if(entries_, [&](const Entry& e) {
    return e.component.get() == &component && e.op->name == op_name;
  });
  component.pending_calls_ -= static_cast<uint32_t>(removed);
  for (Entry& e : batch_) {
    if (e.component.get() == &component && e.op->name == op_name) e.component.reset();
  }
}

bool DelayedCalls::Pending(const GameComponent& component, std::string_view op_name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.component.get() == &component && e.op->name == op_name;
  });
}

void DelayedCalls::RunDue(double now) {
  if (entries_.empty()) return;
  batch_.clear();
  for (const Entry& e : entries_) {
    if (e.due <= now) batch_.push_back(e);
  }
  if (batch_.empty()) return;
  std::erase_if(entries_, [now](const Entry& e) { return e.due <= now; });
  // Counts drop before anything is invoked, because an operation may cancel its component's calls
  // and set the count to zero.
  for (const Entry& e : batch_) {
    if (GameComponent* c = e.component.get()) --c->pending_calls_;
  }
  // Sequence numbers settle ties, as std::sort does not keep equal elements in order: (due 2.0,
  // seq 5), (1.5, 7), (2.0, 3) run as 7, 3, 5.
  std::sort(batch_.begin(), batch_.end(), [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  // Index loop: a call may cancel later ones of this batch (they are reset, then skipped).
  for (size_t i = 0; i < batch_.size(); ++i) {
    GameComponent* c = batch_[i].component.get();
    if (c == nullptr) continue;
    batch_[i].op->invoke(*c, OpArg{});
  }
  batch_.clear();
}

}  // namespace hg
