#pragma once
// Keeps an object turned towards a target.

#include "core/scene/game_component.h"

namespace hg {

/// Every frame the forward axis points at `target`, with world left (−X) as the up hint, so the
/// object's up axis leans towards world left. Nothing happens without a target.
class LookAt : public GameComponent {
 public:
  Ref<SceneObject> target;

  void OnFrame() override;
};

}  // namespace hg
