#pragma once
// Moves and turns an object to a marker's place over a time, through the tweening library.

#include "core/scene/game_component.h"

namespace hg {

class TransformObject : public GameComponent {
 public:
  /// The object that is moved.
  Ref<SceneObject> obj;
  /// The marker whose world place and angles `obj` takes.
  Ref<SceneObject> pos;
  /// Seconds for the move and for the turn.
  float time = 0;

  /// Starts two tweens on `obj`, both of `time` scaled seconds and the library's default
  /// (linear) easing: its world position to `pos`'s, its world rotation to `pos`'s Euler angles
  /// the shorter way. Targets are taken now; later moves of `pos` are not followed. Called
  /// again, the library runs every pair (the later one shows). Nothing happens without both.
  void TransformMyObj();
};

}  // namespace hg
