#pragma once
// Owns started routines and resumes them at their phases of the frame.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/time/routine.h"

namespace hg {

class GameComponent;
class SceneObject;

/// Routines end exactly once: by finishing, by their owner stopping them, or by their object
/// going away. Steady state (routines re-waiting every frame) allocates nothing.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// The scheduler of the current engine (see Engine::Current).
  static RoutineScheduler& Current();

  /// Takes the routine, runs its first step now, returns its id.
  RoutineId Begin(GameComponent& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const GameComponent& owner);
  /// True while the routine has not ended.
  bool Running(RoutineId id) const;
  int RunningCount() const { return live_; }

  /// Frame phases: frame and timed waits, then end-of-frame waits.
  void ResumeFrameWaits();
  void ResumeEndOfFrame();

  // Called by the awaitables.
  void ParkNextFrame(RoutineId id);
  void ParkScaled(RoutineId id, double seconds);
  void ParkReal(RoutineId id, double seconds);
  void ParkEndOfFrame(RoutineId id);
  void ParkUntil(RoutineId id, const std::function<bool()>* condition);
  /// The clock waits are measured from, and the frame they are parked in: a wait never ends in
  /// the frame that began it.
  void SetClock(double scaled_now, double real_now, int64_t frame) {
    scaled_now_ = scaled_now;
    real_now_ = real_now;
    frame_ = frame;
  }

 private:
  struct Entry {
    Routine::Handle handle;
    GameComponent* owner = nullptr;
    uint32_t generation = 0;
    bool running = false;
    bool stop_requested = false;
  };
  struct Parked {
    RoutineId id;
    int64_t frame;
  };
  struct Timed {
    double due;
    uint32_t seq;
    RoutineId id;
    int64_t frame;
  };
  struct Until {
    RoutineId id;
    const std::function<bool()>* condition;
    int64_t frame;
  };
  Entry* Find(RoutineId id);
  const Entry* Find(RoutineId id) const;
  void Resume(RoutineId id);
  void Free(uint32_t slot);
  /// Heap order: the earliest due on top, ties in the order they were parked.
  static bool Later(const Timed& a, const Timed& b);
  static void PushTimed(std::vector<Timed>& heap, Timed t);
  void ResumeDue(std::vector<Timed>& heap, double now);

  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  std::vector<Parked> frame_wait_, frame_batch_;
  std::vector<RoutineId> eof_wait_, eof_batch_;
  std::vector<Until> until_wait_, until_batch_;
  std::vector<Timed> scaled_heap_, real_heap_, due_batch_, not_yet_;
  double scaled_now_ = 0;
  double real_now_ = 0;
  int64_t frame_ = 0;
  uint32_t seq_ = 0;
  int live_ = 0;
};

}  // namespace hg
