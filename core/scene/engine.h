#pragma once
// The runtime: owns every scene object, runs the frame, holds time, input, routines, delayed
// calls and the engine services. One frame, always in this order:
//  1 input   2 fixed steps   3 pointer   4 OnFirstFrame   5 OnFrame   6 routines and delayed calls
//  7 engine services advance   8 OnLateFrame   9 destruction   10 render   11 end-of-frame
//  routines   12 requested scene load.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/input/input.h"
#include "core/scene/engine_system.h"
#include "core/scene/game_component.h"
#include "core/scene/scene_object.h"
#include "core/time/delayed_calls.h"
#include "core/time/routine_scheduler.h"
#include "core/time/time_state.h"

namespace hg {

/// Feeds the input layer at the start of each frame (a device, or a script in headless runs).
class InputFeeder {
 public:
  virtual ~InputFeeder() = default;
  virtual void Feed(Input& input, Engine& engine) = 0;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine the game code runs in: the most recently created one still alive.
  static Engine& Current();
  static Engine* CurrentOrNull();

  // --- Frame ---
  /// Runs one frame; `real_dt` is the real interval (fixed in headless runs, the clock capped at
  /// 0.1 s in windowed ones). Scaled time is real time times the time scale.
  void Frame(float real_dt);
  const TimeState& time() const { return time_; }
  void set_timeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  void set_physicsStep(float dt) { time_.physicsStep = dt > 0 ? dt : 0.02f; }
  Input& input() { return input_; }
  void set_inputFeeder(InputFeeder* feeder) { feeder_ = feeder; }

  // --- Objects ---
  /// A new active root object (or a child of `parent`).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  /// Destroys at the end of this frame (or after `delay` scaled seconds).
  void Destroy(SceneObject& object, float delay = 0);
  void Destroy(GameComponent& component, float delay = 0);
  /// Destroys now: hooks run and handles go absent at once. Not for use inside iteration.
  void DestroyNow(SceneObject& object);

  /// The first active object with the tag, in creation order; nullptr when none.
  SceneObject* FindByTag(std::string_view tag) const;
  std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
  /// The first active object with the name; a path "A/B" walks from a root.
  SceneObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool include_inactive = false) const {
    for (SceneObject* o : objects_) {
      if (o == nullptr || o->destroy_requested_) continue;
      if (!include_inactive && !o->activeInTree()) continue;
      if (T* t = o->Find<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAll(bool include_inactive = false) const {
    std::vector<T*> out;
    for (SceneObject* o : objects_) {
      if (o == nullptr || o->destroy_requested_) continue;
      if (!include_inactive && !o->activeInTree()) continue;
      for (T* t : o->FindAll<T>()) out.push_back(t);
    }
    return out;
  }
  /// Root objects' transforms in order (their creation, or since they last became roots).
  const std::vector<Transform*>& RootTransforms() const {
    if (roots_dirty_) CompactRoots();
    return roots_;
  }
  /// Live objects in creation order (entries may be null until the end of the frame).
  const std::vector<SceneObject*>& objects() const { return objects_; }
  /// Live components whose kind has the pointer-over hook; the pointer ray is cast only while
  /// there is one.
  int pointerOverListeners() const { return pointer_over_live_; }

  // --- Loading in batches ---
  /// While a batch is open, created components wait; EndBatch runs their created and enabled
  /// hooks in object order, so objects loaded together see each other at creation.
  void BeginBatch();
  void EndBatch();

  // --- Scenes ---
  const std::string& activeSceneName() const { return scene_name_; }
  int activeSceneBuildIndex() const { return scene_build_index_; }
  void SetActiveScene(std::string name, int build_index);
  /// Destroys every object not marked to survive scene changes, now; then whatever their
  /// destroyed hooks asked to destroy among the survivors (and any request still queued).
  void UnloadSceneObjects();
  /// Runs at phase 12 of this frame (the scene manager uses it to replace the scene).
  void RequestSceneSwitch(std::function<void()> action) { pending_switch_ = std::move(action); }
  /// Set by the program to stop its loop.
  void Quit() { quit_requested_ = true; }
  bool quitRequested() const { return quit_requested_; }

  // --- Services ---
  RoutineScheduler& routines() { return routines_; }
  DelayedCalls& delayedCalls() { return delayed_; }
  /// The engine service of type S, created on first use (S takes an Engine& in its constructor).
  template <class S>
  S& system() {
    for (auto& entry : systems_) {
      if (entry.type == typeid(S)) return static_cast<S&>(*entry.system);
    }
    auto created = std::make_unique<S>(*this);
    S& ref = *created;
    AddSystem(typeid(S), std::move(created));
    return ref;
  }
  template <class S>
  S* findSystem() const {
    for (const auto& entry : systems_) {
      if (entry.type == typeid(S)) return static_cast<S*>(entry.system.get());
    }
    return nullptr;
  }
  /// Runs after every scene load (navmesh builds and the like).
  void NotifySceneLoaded();

  // --- Used by SceneObject and GameComponent ---
  void AddRoot(SceneObject& object);
  void RemoveRoot(SceneObject& object);
  void ComponentAttached(GameComponent& component);
  void ActivationChanged(SceneObject& object, bool was_active);
  void EnabledChanged(GameComponent& component);
  bool inBatch() const { return batch_depth_ > 0; }

 private:
  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<EngineSystem> system;
  };
  struct DelayedDestroy {
    double due;
    Ref<Object> target;
  };
  void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
  void RebuildPhaseOrder();
  void RunOnCreate(GameComponent& c);
  void EnableComponent(GameComponent& c);
  void DisableComponent(GameComponent& c);
  void RunFirstFrameHooks();
  void RunFrameHooks();
  void RunLateFrameHooks();
  void RunFixedSteps();
  void ProcessDestruction();
  void DestroyObjectNow(SceneObject& object);
  void DestroyComponentNow(GameComponent& c);
  void RemoveFromFrameLists(GameComponent& c);
  void CollectDestroyTree(SceneObject& object, std::vector<SceneObject*>& out);
  void CompactLists();
  void CompactRoots() const;
  void DrainDestroyRequests();

  TimeState time_;
  float fixed_accumulator_ = 0;
  Input input_;
  InputFeeder* feeder_ = nullptr;
  RoutineScheduler routines_;
  DelayedCalls delayed_;
  std::vector<SystemEntry> systems_;        // creation order
  std::vector<EngineSystem*> phase_order_;  // by order(), then creation
  bool phases_dirty_ = false;
  bool in_frame_ = false;

  std::vector<std::unique_ptr<SceneObject>> owned_;  // index i owns objects_[i]'s object
  std::vector<SceneObject*> objects_;
  // A removed root leaves a null until the list is next read, so removing many stays linear.
  mutable std::vector<Transform*> roots_;
  mutable bool roots_dirty_ = false;
  // Creation order, only components whose kind has the hook; null once destroyed.
  std::vector<GameComponent*> update_list_;
  std::vector<GameComponent*> late_list_;
  int pointer_over_live_ = 0;  // enabled-and-active components with kHookPointerOver
  // Handles, so a destroyed component drops out without a scan of the queue.
  std::vector<Ref<GameComponent>> start_queue_;
  std::vector<Ref<GameComponent>> batch_queue_;
  int batch_depth_ = 0;

  std::vector<Ref<SceneObject>> destroy_objects_;
  std::vector<Ref<GameComponent>> destroy_components_;
  std::vector<DelayedDestroy> delayed_destroys_;
  bool lists_dirty_ = false;

  std::string scene_name_;
  int scene_build_index_ = -1;
  std::function<void()> pending_switch_;
  bool quit_requested_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace hg
