#pragma once
// The class-wide "one live instance" idiom: a static Ref slot claimed on creation and released
// on destruction, under one of two rules.

#include "core/scene/game_component.h"
#include "core/scene/object.h"

namespace hg {

/// Who keeps the slot when a second instance is created.
enum class InstanceRule {
  NewestWins,  ///< the new instance takes the slot; the caller disposes of the older one
  FirstWins,   ///< the instance already holding the slot keeps it; the caller removes the new one
};

/// The instance the slot holds, or nullptr. Reads absent once the holder is destroyed (its scene
/// was unloaded) or its object is about to be (destruction was requested this frame).
template <class T>
T* LiveInstance(const Ref<T>& slot) {
  T* held = slot.get();
  if (held == nullptr || held->sceneObject().destroyRequested()) return nullptr;
  return held;
}

/// Claims `slot` for `self` (call from OnCreate). NewestWins: `self` takes the slot and the call
/// returns true; `*older` (when given) receives the previous live holder, or nullptr, so the
/// caller can destroy it. FirstWins: returns false, leaving the slot alone, when another live
/// instance holds it; otherwise `self` takes it and the call returns true.
template <class T>
bool ClaimInstance(Ref<T>& slot, T& self, InstanceRule rule, T** older = nullptr) {
  T* held = LiveInstance(slot);
  if (held == &self) held = nullptr;
  if (older != nullptr) *older = rule == InstanceRule::NewestWins ? held : nullptr;
  if (rule == InstanceRule::FirstWins && held != nullptr) return false;
  slot = &self;
  return true;
}

/// Empties `slot` when it holds `self` (call from OnDestroyed); leaves another holder alone.
template <class T>
void ReleaseInstance(Ref<T>& slot, const T& self) {
  if (slot.get() == &self) slot.reset();
}

}  // namespace hg
