#pragma once
// The player's aiming ray: tells the object it starts pointing at, and the one it stops pointing
// at, through the named messages "CanInteract" and "CantInteract".

#include <cstdint>

#include "core/scene/game_component.h"

namespace hg {

/// Sits on the player's viewpoint. Every frame casts `check_distance` along its forward axis on
/// the layers of `what_to_hit`; the hit object is the hit collider's rigid body's object, else
/// the collider's. Messages carry the instance id of this object's transform root and go to every
/// receiver on the object. One target at a time: each "CanInteract" is followed by a
/// "CantInteract" to the same object before the next "CanInteract" (unless that object is gone).
class PlayerManualOpener : public GameComponent {
 public:
  /// World units.
  float check_distance = 2;
  /// Layer mask (bit n = layer n); 0 hits nothing.
  uint32_t what_to_hit = 0;
  /// The object the ray points at now.
  Ref<SceneObject> target;
  /// The object hit in the last frame that had a hit.
  Ref<SceneObject> lastobjectname;

  void OnFrame() override;
};

}  // namespace hg
