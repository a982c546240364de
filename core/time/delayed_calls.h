#pragma once
// Delayed calls of a component's operation by name ("CallLater"). Queued, not immediate: they run
// in the frame's routine phase once their scaled time is due, in the order they fall due.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/scene/object.h"

namespace hg {

class GameComponent;
struct OpInfo;

class DelayedCalls {
 public:
  DelayedCalls() { entries_.reserve(64); }
  void Add(GameComponent& component, const OpInfo& op, double due);
  void Cancel(const GameComponent& component);
  void Cancel(const GameComponent& component, std::string_view op_name);
  bool Pending(const GameComponent& component, std::string_view op_name) const;
  /// Runs every call due at `now`, earliest first; calls added meanwhile wait for a later frame.
  void RunDue(double now);

 private:
  struct Entry {
    double due;
    uint32_t seq;
    Ref<GameComponent> component;
    const OpInfo* op;
  };
  std::vector<Entry> entries_;
  std::vector<Entry> batch_;
  uint32_t seq_ = 0;
};

}  // namespace hg
