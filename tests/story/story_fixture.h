#pragma once
// Shared set-up of the story tests: an engine with a memory-only prefs store, the registered
// kinds, and small builders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"
#include "core/services/reward_events.h"
#include "core/ui/text.h"
#include "core/ui/ui_kinds.h"
#include "flow/flow_kinds.h"
#include "flow/game_manager.h"
#include "story/story_kinds.h"

namespace hg::test {

using Strings = std::vector<std::string>;

/// Exact in binary, so timed checks land on whole frames.
inline constexpr float kDt = 0.125f;

class StoryTest : public ::testing::Test {
 protected:
  StoryTest() {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterUiKinds(r);
    RegisterFlowKinds(r);
    RegisterStoryKinds(r);
    engine.SetActiveScene("GamePlayScn_1_Easy", 1);
  }
  ~StoryTest() override {
    // The reward events live for the process: no test leaves a listener behind.
    for (int kind = RewardEvents::kLife; kind <= RewardEvents::kRandom; ++kind) {
      RewardEvents::ForKind(kind)->Clear();
    }
  }

  /// Steps frames of kDt until `seconds` of real time have passed.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(kDt);
  }

  /// A component of kind T on a new root object (or under `parent`), with `setup` applied
  /// before its created and enabled hooks run (the way the scene loader applies scene values).
  template <class T, class Setup>
  T& Build(std::string name, Setup setup, SceneObject* parent = nullptr) {
    engine.BeginBatch();
    T& component = *engine.CreateObject(std::move(name), parent).Add<T>();
    setup(component);
    engine.EndBatch();
    return component;
  }
  template <class T>
  T& Make(std::string name = "Object", SceneObject* parent = nullptr) {
    return Build<T>(
        std::move(name), [](T&) {}, parent);
  }

  /// A text element on a new object (under `parent` when given).
  Text& MakeText(std::string name, SceneObject* parent = nullptr) {
    return *engine.CreateObject(std::move(name), parent).Add<Text>();
  }
  /// A plain object, active or not.
  SceneObject& MakeObject(std::string name, bool active = true) {
    SceneObject& object = engine.CreateObject(std::move(name));
    object.SetActive(active);
    return object;
  }

  /// A level manager with its four panels, the way a level scene holds one.
  GameManager& MakeGameManager() {
    SceneObject& hud = MakeObject("HUD");
    SceneObject& complete = MakeObject("Complete", false);
    SceneObject& over = MakeObject("GameOver", false);
    SceneObject& pause = MakeObject("Pause", false);
    return Build<GameManager>("GameManager", [&](GameManager& m) {
      m.gameplayCanvas = &hud;
      m.gameComplete = &complete;
      m.gameOver = &over;
      m.gamePause = &pause;
      m.levelPref = "Level1";
    });
  }

  // The engine goes first at teardown, while the store and the capture it may touch still
  // exist.
  PrefsStore prefs;
  ScopedGlobalPrefs scoped_prefs{prefs};
  LogCapture log;
  Engine engine;
};

}  // namespace hg::test
