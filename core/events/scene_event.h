#pragma once
// An ordered list of actions, invoked synchronously: wired calls from scene data and listeners
// added in code, in the order they were added. A handler that calls back into the component that
// fired it runs inside the invocation and sees the state reached so far.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/reflect/op_arg.h"
#include "core/scene/object.h"

namespace hg {

class SceneObject;
class GameComponent;
struct OpInfo;
struct ObjectOp;

/// One call wired in scene data: an operation of a component, or of an object itself.
struct WiredCall {
  Ref<SceneObject> target;
  Ref<GameComponent> component;  // unset for object operations
  const OpInfo* op = nullptr;
  const ObjectOp* object_op = nullptr;
  OpArg arg;
};

class SceneEvent {
 public:
  /// Runs every action now, in order. Actions added while it runs wait for the next invocation;
  /// actions removed while it runs are skipped. Targets that are gone are skipped.
  void Fire() const;

  /// Returns an id for RemoveListener.
  int AddListener(std::function<void()> listener);
  void RemoveListener(int id);
  /// Removes the listeners added in code; wired calls stay.
  void RemoveAllListeners();
  void AddWired(WiredCall call);
  /// Removes the wired calls; listeners added in code stay. Scene data that sets an event
  /// replaces its wired calls (a template's, say) this way, as it replaces a list.
  void RemoveAllWired();

  size_t size() const { return actions_.size(); }
  bool empty() const { return actions_.empty(); }
  std::vector<WiredCall> WiredCalls() const;

 private:
  struct Action {
    int id = 0;  // 0 once removed
    bool wired = false;
    WiredCall call;
    std::function<void()> listener;
  };
  void Compact() const;

  // Boxed so an action stays put while it runs, even if the list grows meanwhile.
  mutable std::vector<std::unique_ptr<Action>> actions_;
  mutable int depth_ = 0;
  mutable bool removed_ = false;
  int next_id_ = 1;
};

}  // namespace hg
