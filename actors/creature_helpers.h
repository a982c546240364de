#pragma once
// Small helpers of the creature kinds: their "own animator / own agent" look-ups and the
// distance their rules compare.

#include "core/scene/game_component.h"

namespace hg {

/// Points `slot` at the T on `self`'s own object when there is one; otherwise keeps what the
/// scene data set (a creature whose animator sits on a child model names it in the scene).
template <class T>
void TakeOwn(const GameComponent& self, Ref<T>& slot) {
  if (T* own = self.sceneObject().Find<T>()) slot = own;
}

/// Straight-line distance between the two objects' world positions, in three dimensions.
inline float DistanceBetween(const SceneObject& a, const SceneObject& b) {
  return Distance(a.transform().position(), b.transform().position());
}

}  // namespace hg
