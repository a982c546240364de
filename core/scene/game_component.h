#pragma once
// A behaviour attached to one SceneObject. The engine calls its hooks; see Engine for the order.

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "core/scene/component_pool.h"
#include "core/scene/object.h"
#include "core/scene/scene_object.h"
#include "core/time/routine.h"

namespace hg {

class Collider;
struct Contact;
struct ComponentKind;

class GameComponent;

/// Which tracked hooks kind T overrides: the frame only walks components that have the per-frame
/// ones, and the pointer ray is cast only while a live component has the pointer-over one.
template <class T>
constexpr uint8_t ComponentHookMask();

/// Creates a component of kind T (the way Add and the registry do).
template <class T>
std::unique_ptr<GameComponent> MakeComponent();

class GameComponent : public Object {
 public:
  GameComponent() = default;
  ~GameComponent() override;

  static void* operator new(std::size_t size) { return ComponentPool::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { ComponentPool::Free(p, size); }

  /// Once, when the component first exists on an active object.
  virtual void OnCreate() {}
  /// Each time the component becomes enabled on an active object (after OnCreate the first time).
  virtual void OnEnabled() {}
  /// Each time it stops being enabled-and-active, and before OnDestroyed.
  virtual void OnDisabled() {}
  /// Once, before its first OnFrame.
  virtual void OnFirstFrame() {}
  /// Every frame while enabled on an active object.
  virtual void OnFrame() {}
  /// Every frame after all OnFrame hooks, routines and engine services.
  virtual void OnLateFrame() {}
  /// When destruction takes effect (end of frame), or at scene unload.
  virtual void OnDestroyed() {}
  /// Physics contacts, delivered in the fixed step to components of both objects.
  virtual void OnVolumeEnter(Collider& /*other*/) {}
  virtual void OnVolumeLeave(Collider& /*other*/) {}
  virtual void OnContact(const Contact& /*contact*/) {}
  /// Every frame the pointer rests on this object's collider (and on no UI).
  virtual void OnPointerOver() {}

  SceneObject& sceneObject() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  Engine& engine() const { return object_->engine(); }
  const std::string& name() const { return object_->name(); }
  /// The registered kind, or nullptr for a kind that was never registered.
  const ComponentKind* kind() const { return kind_; }

  bool enabled() const { return enabled_; }
  /// Switching runs OnEnabled/OnDisabled when the object is active.
  void set_enabled(bool enabled);
  bool isLive() const { return enabled_ && object_->activeInTree(); }
  bool started() const { return started_; }

  /// Starts a timed routine owned by this component; its first step runs inside this call.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  /// Stops every routine this component started, and only those.
  void StopRoutines();

  /// Calls the registered operation `operation` after `seconds` of scaled time. An unknown name
  /// logs an error and schedules nothing.
  void CallLater(std::string_view operation, float seconds);
  void CancelCalls();
  void CancelCalls(std::string_view operation);
  bool IsCallPending(std::string_view operation) const;

 private:
  friend class Engine;
  friend class SceneObject;
  friend class RoutineScheduler;
  friend class DelayedCalls;
  template <class T>
  friend std::unique_ptr<GameComponent> MakeComponent();
  SceneObject* object_ = nullptr;
  const ComponentKind* kind_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool on_enable_called_ = false;  // OnEnabled ran and OnDisabled has not since
  bool destroyed_ = false;
  uint8_t hook_mask_ = 7;  // unknown kinds are assumed to have every tracked hook
  uint32_t update_index_ = 0;
  uint32_t late_index_ = 0;
  // Live routines and pending delayed calls of this component: destroying one that has none
  // (most) costs nothing, so unloading many objects stays linear.
  uint32_t routine_count_ = 0;
  mutable uint32_t pending_calls_ = 0;  // bookkeeping, kept by DelayedCalls
};

inline constexpr uint8_t kHookFrame = 1;
inline constexpr uint8_t kHookLateFrame = 2;
inline constexpr uint8_t kHookPointerOver = 4;

template <class T>
constexpr uint8_t ComponentHookMask() {
  uint8_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (GameComponent::*)()>)
    mask |= kHookFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (GameComponent::*)()>) {
    mask |= kHookLateFrame;
  }
  if constexpr (!std::is_same_v<decltype(&T::OnPointerOver), void (GameComponent::*)()>) {
    mask |= kHookPointerOver;
  }
  return mask;
}

template <class T>
std::unique_ptr<GameComponent> MakeComponent() {
  std::unique_ptr<GameComponent> c(new T());
  c->hook_mask_ = ComponentHookMask<T>();
  return c;
}

}  // namespace hg
