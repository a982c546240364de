#pragma once
// The "its own animator / its own agent" lookups of the creature kinds.

#include "core/scene/game_component.h"

namespace hg {

/// Points `slot` at the T on `self`'s own object when there is one; otherwise keeps what the
/// scene data set (a creature whose animator sits on a child model names it in the scene).
template <class T>
void TakeOwn(const GameComponent& self, Ref<T>& slot) {
  if (T* own = self.sceneObject().Find<T>()) slot = own;
}

/// Squared straight-line distance is not enough for the creatures' rules: they compare the
/// distance itself against their radii, boundaries exact.
inline float DistanceBetween(const SceneObject& a, const SceneObject& b) {
  return Distance(a.transform().position(), b.transform().position());
}

}  // namespace hg
