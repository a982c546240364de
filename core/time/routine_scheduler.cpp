#include "core/time/routine_scheduler.h"

#include <algorithm>
#include <cassert>

#include "core/log/log.h"
#include "core/scene/engine.h"

namespace hg {
namespace {
constexpr size_t kReserve = 256;
}  // namespace

void Routine::promise_type::unhandled_exception() {
  Log::Error("A timed routine ended with an exception");
}

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineScheduler::Current().ParkNextFrame(h.promise().id);
}
void WaitSeconds::await_suspend(Routine::Handle h) const {
  RoutineScheduler::Current().ParkScaled(h.promise().id, seconds);
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  RoutineScheduler::Current().ParkReal(h.promise().id, seconds);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
  RoutineScheduler::Current().ParkEndOfFrame(h.promise().id);
}
void WaitUntil::await_suspend(Routine::Handle h) const {
  RoutineScheduler::Current().ParkUntil(h.promise().id, &condition);
}

RoutineScheduler& RoutineScheduler::Current() {
  return Engine::Current().routines();
}

RoutineScheduler::RoutineScheduler() {
  entries_.reserve(kReserve);
  frame_wait_.reserve(kReserve);
  frame_batch_.reserve(kReserve);
  eof_wait_.reserve(kReserve);
  eof_batch_.reserve(kReserve);
  scaled_heap_.reserve(kReserve);
  real_heap_.reserve(kReserve);
  due_batch_.reserve(kReserve);
  entries_.push_back(Entry{});  // slot 0 unused: a default RoutineId is never running
}

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
  if (id.slot == 0 || id.slot >= entries_.size()) return nullptr;
  Entry& e = entries_[id.slot];
  return e.handle && e.generation == id.generation ? &e : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) const {
  return const_cast<RoutineScheduler*>(this)->Find(id);
}

bool RoutineScheduler::Running(RoutineId id) const {
  const Entry* e = Find(id);
  return e != nullptr && !e->stop_requested;
}

RoutineId RoutineScheduler::Begin(GameComponent& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.push_back(Entry{});
    // Every slot may come free at once: room for them now, so ending a routine never allocates.
    if (free_.capacity() < entries_.capacity()) free_.reserve(entries_.capacity());
  }
  Entry& e = entries_[slot];
  e.handle = h;
  e.owner = &owner;
  ++owner.routine_count_;
  e.generation = e.generation + 1 == 0 ? 1 : e.generation + 1;
  e.running = false;
  e.stop_requested = false;
  const RoutineId id{slot, e.generation};
  h.promise().id = id;
  ++live_;
  Resume(id);
  return id;
}

void RoutineScheduler::Resume(RoutineId id) {
  Entry* e = Find(id);
  if (e == nullptr || e->stop_requested) return;
  e->running = true;
  Routine::Handle h = e->handle;
  h.resume();
  // The routine may have started others, so the table may have moved: look it up again.
  e = &entries_[id.slot];
  e->running = false;
  if (h.done() || e->stop_requested) Free(id.slot);
}

void RoutineScheduler::Free(uint32_t slot) {
  Entry& e = entries_[slot];
  if (!e.handle) return;
  e.handle.destroy();
  e.handle = {};
  if (e.owner != nullptr) --e.owner->routine_count_;
  e.owner = nullptr;
  ++e.generation;  // every parked id of this routine is now stale
  if (e.generation == 0) e.generation = 1;
  free_.push_back(slot);
  --live_;
}

void RoutineScheduler::Stop(RoutineId id) {
  Entry* e = Find(id);
  if (e == nullptr) return;
  if (e->running) {
    // Destroying a coroutine from inside itself is undefined: end it when it next suspends.
    // It no longer counts for its owner, which may be gone by then.
    e->stop_requested = true;
    if (e->owner != nullptr) --e->owner->routine_count_;
    e->owner = nullptr;
    return;
  }
  Free(id.slot);
}

void RoutineScheduler::StopAll(const GameComponent& owner) {
  if (owner.routine_count_ == 0) return;
  for (uint32_t slot = 1; slot < entries_.size(); ++slot) {
    Entry& e = entries_[slot];
    if (e.handle && e.owner == &owner) Stop({slot, e.generation});
  }
}

void RoutineScheduler::ParkNextFrame(RoutineId id) {
  frame_wait_.push_back({id, frame_});
}
void RoutineScheduler::ParkEndOfFrame(RoutineId id) {
  eof_wait_.push_back(id);
}
void RoutineScheduler::ParkUntil(RoutineId id, const std::function<bool()>* condition) {
  until_wait_.push_back({id, condition, frame_});
}

bool RoutineScheduler::Later(const Timed& a, const Timed& b) {
  return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

void RoutineScheduler::PushTimed(std::vector<Timed>& heap, Timed t) {
  heap.push_back(t);
  std::push_heap(heap.begin(), heap.end(), Later);
}

void RoutineScheduler::ParkScaled(RoutineId id, double seconds) {
  PushTimed(scaled_heap_, {scaled_now_ + seconds, seq_++, id, frame_});
}

void RoutineScheduler::ParkReal(RoutineId id, double seconds) {
  PushTimed(real_heap_, {real_now_ + seconds, seq_++, id, frame_});
}

void RoutineScheduler::ResumeDue(std::vector<Timed>& heap, double now) {
  // Take the due ones out first: a resumed routine that waits again goes back in for later.
  due_batch_.clear();
  not_yet_.clear();
  while (!heap.empty() && heap.front().due <= now) {
    std::pop_heap(heap.begin(), heap.end(), Later);
    // A wait begun in this very frame ends in a later one, even when it is already due.
    (heap.back().frame < frame_ ? due_batch_ : not_yet_).push_back(heap.back());
    heap.pop_back();
  }
  for (const Timed& t : not_yet_) PushTimed(heap, t);
  for (size_t i = 0; i < due_batch_.size(); ++i) Resume(due_batch_[i].id);
}

void RoutineScheduler::ResumeFrameWaits() {
  frame_batch_.swap(frame_wait_);
  for (size_t i = 0; i < frame_batch_.size(); ++i) {
    const Parked p = frame_batch_[i];
    if (p.frame < frame_) {
      Resume(p.id);
    } else {
      frame_wait_.push_back(p);  // parked during this frame's earlier phases
    }
  }
  frame_batch_.clear();

  until_batch_.swap(until_wait_);
  for (size_t i = 0; i < until_batch_.size(); ++i) {
    const Until u = until_batch_[i];
    const Entry* e = Find(u.id);
    if (e == nullptr) continue;
    if (u.frame < frame_ && (*u.condition)()) {
      Resume(u.id);
    } else {
      until_wait_.push_back(u);
    }
  }
  until_batch_.clear();

  ResumeDue(scaled_heap_, scaled_now_);
  ResumeDue(real_heap_, real_now_);
}

void RoutineScheduler::ResumeEndOfFrame() {
  eof_batch_.swap(eof_wait_);
  for (size_t i = 0; i < eof_batch_.size(); ++i) Resume(eof_batch_[i]);
  eof_batch_.clear();
}

}  // namespace hg
