#pragma once
// Destroys a list of objects, and itself, when the player walks into its trigger volume.

#include <vector>

#include "core/scene/game_component.h"

namespace hg {

class Collider;

/// A collider tagged "Player" entering destroys every object of `objectsToDelete` in list order
/// (unset or gone entries skipped), then, with `selfDestroy`, its own object. Other tags are
/// ignored. Destruction takes effect at the end of the frame.
class destroyOnTriggerEnter : public GameComponent {
 public:
  std::vector<Ref<SceneObject>> objectsToDelete;
  bool selfDestroy = true;

  void OnVolumeEnter(Collider& other) override;
};

}  // namespace hg
