#pragma once
// Swaps two lighting sets when the player walks into a trigger volume.

#include "core/scene/game_component.h"

namespace hg {

class Collider;

/// On an object with a trigger volume. A collider tagged "Player" entering shows
/// `floorToActivate`, then hides `floorToDeactivate`; entering again repeats the same (it never
/// toggles back). Other tags are ignored, and leaving changes nothing. Unset slots are skipped.
class toggleFloorLights : public GameComponent {
 public:
  Ref<SceneObject> floorToActivate;
  Ref<SceneObject> floorToDeactivate;

  void OnVolumeEnter(Collider& other) override;
};

}  // namespace hg
