/*
 * Runs code listeners and wired calls from one list, and keeps that list steady while it runs.
 * Removal just sets an action's id to 0, and Compact erases such entries once no Fire is under
 * way. A handler may therefore add, remove or fire the same event again.
 */
#include "core/events/scene_event.h"

#include <algorithm>

#include "core/reflect/object_ops.h"
#include "core/reflect/type_registry.h"
#include "core/scene/game_component.h"

namespace hg {

void SceneEvent::Fire() const {
  ++depth_;
  // Fixed before the loop: with 2 actions, a third added by the first stays at index 2 and is not
  // reached.
  const size_t count = actions_.size();
  for (size_t i = 0; i < count; ++i) {
    const Action& a = *actions_[i];
    if (a.id == 0) continue;
    if (!a.wired) {
      a.listener();
      continue;
    }
    const WiredCall& call = a.call;
    if (call.op != nullptr) {
      if (GameComponent* c = call.component.get()) call.op->invoke(*c, call.arg);
    } else if (call.object_op != nullptr) {
      if (SceneObject* o = call.target.get()) call.object_op->invoke(*o, call.arg);
    }
  }
  // A nested Fire leaves the depth at 1 or more, so the outermost one erases; doing it sooner
  // would shift indices and destroy a listener still running.
  if (--depth_ == 0 && removed_) Compact();
}

int SceneEvent::AddListener(std::function<void()> listener) {
  auto a = std::make_unique<Action>();
  a->id = next_id_++;
  a->listener = std::move(listener);
  actions_.push_back(std::move(a));
  return actions_.back()->id;
}

void SceneEvent::RemoveListener(int id) {
  for (auto& a : actions_) {
    if (a->id == id && !a->wired) {
      a->id = 0;
      removed_ = true;
    }
  }
  if (depth_ == 0) Compact();
}

void SceneEvent::RemoveAllListeners() {
  for (auto& a : actions_) {
    if (!a->wired) a->id = 0;
  }
  removed_ = true;
  if (depth_ == 0) Compact();
}

void SceneEvent::RemoveAllWired() {
  for (auto& a : actions_) {
    if (a->wired) a->id = 0;
  }
  removed_ = true;
  if (depth_ == 0) Compact();
}

void SceneEvent::AddWired(WiredCall call) {
  auto a = std::make_unique<Action>();
  a->id = next_id_++;
  a->wired = true;
  a->call = std::move(call);
  actions_.push_back(std::move(a));
}

std::vector<WiredCall> SceneEvent::WiredCalls() const {
  std::vector<WiredCall> out;
  for (const auto& a : actions_) {
    if (a->wired && a->id != 0) out.push_back(a->call);
  }
  return out;
}

void SceneEvent::Compact() const {
  std::erase_if(actions_, [](const std::unique_ptr<Action>& a) { return a->id == 0; });
  removed_ = false;
}

}  // namespace hg
