#pragma once
// Shared set-up of the locks tests: an engine with a memory-only prefs store, the registered
// kinds, a level master, and small builders and recorders.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/events/scene_event.h"
#include "core/log/log.h"
#include "core/physics/physics_kinds.h"
#include "core/prefs/prefs_store.h"
#include "core/render/render_kinds.h"
#include "core/scene/engine.h"
#include "core/ui/text.h"
#include "core/ui/ui_kinds.h"
#include "doors/common_script.h"
#include "doors/doors_kinds.h"
#include "locks/locks_kinds.h"

namespace hg::test {

using Strings = std::vector<std::string>;

/// Feeds one frame's input after the frame has cleared the previous one's.
class NextFrameInput : public InputFeeder {
 public:
  std::function<void(Input&)> next;
  void Feed(Input& input, Engine&) override {
    if (!next) return;
    const std::function<void(Input&)> feed = std::move(next);
    next = nullptr;
    feed(input);
  }
};

/// Exact in binary, so timed checks land on whole frames.
inline constexpr float kDt = 0.125f;

class LocksTest : public ::testing::Test {
 protected:
  LocksTest() {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterPhysicsKinds(r);
    RegisterRenderKinds(r);
    RegisterUiKinds(r);
    RegisterDoorsKinds(r);
    RegisterLocksKinds(r);
    engine.SetActiveScene("GamePlayScn_1_Easy", 1);
    engine.set_inputFeeder(&feeder);
  }

  /// Runs one frame with `feed` applied to its input.
  void FrameWith(std::function<void(Input&)> feed) {
    feeder.next = std::move(feed);
    engine.Frame(kDt);
  }
  /// Runs one frame in which these keys go down.
  void TapKeys(std::vector<Key> keys) {
    FrameWith([keys](Input& in) {
      for (Key k : keys) in.TapKey(k);
    });
  }

  /// Steps frames of kDt until `seconds` have passed.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(kDt);
  }

  /// Appends `label` to `events` whenever `event` fires.
  void Record(SceneEvent& event, std::string label) {
    event.AddListener([this, label] { events.push_back(label); });
  }

  /// A component of kind T on a new root object.
  template <class T>
  T& Make(std::string name = "Object") {
    return *engine.CreateObject(std::move(name)).Add<T>();
  }

  /// A component of kind T on a new root object, with `setup` applied before its created hook
  /// runs (the way the scene loader applies scene values).
  template <class T, class Setup>
  T& Build(std::string name, Setup setup) {
    engine.BeginBatch();
    T& component = Make<T>(std::move(name));
    setup(component);
    engine.EndBatch();
    return component;
  }

  /// A level master with the given language, so per-language texts can be checked.
  CommonScript& Master(int language = 0) {
    SceneObject& player = engine.CreateObject("Player");
    player.set_tag("Player");
    CommonScript& master = Make<CommonScript>("Master");
    master.current_language = language;
    return master;
  }

  // The engine goes first at teardown, while the store and the record it may touch still exist.
  PrefsStore prefs;
  ScopedGlobalPrefs scoped_prefs{prefs};
  Strings events;
  NextFrameInput feeder;
  Engine engine;
};

}  // namespace hg::test
