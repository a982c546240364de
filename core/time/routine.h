#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the engine's frame.
//
//   Routine Blink() {
//     co_await WaitSeconds{0.5f};   // scaled time: halts while the time scale is 0
//     co_await NextFrame{};
//   }
//   StartRoutine(Blink());        // the part before the first co_await runs inside this call

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace hg {

class RoutineScheduler;

/// Identifies a started routine; stale ids are harmless to stop.
struct RoutineId {
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool operator==(const RoutineId&) const = default;
};

/// The return type of a timed routine. Not started until handed to StartRoutine.
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    RoutineId id;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  /// Gives up ownership (the scheduler takes it).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resume once this many seconds of scaled time have passed (halts at time scale 0).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resume once this many seconds of real time have passed (ignores the time scale).
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resume at the end of this frame, after destruction has taken effect.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resume in the first frame (from the next one on) in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace hg
