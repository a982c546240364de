#pragma once
// A keypad's use point in the scene.

#include <string>
#include <vector>

#include "core/events/scene_event.h"
#include "doors/ray_interactable.h"
#include "locks/locks_enums.h"

namespace hg {

class Collider;

/// Decides when the player uses the keypad and fires OnInteract, which the scene wires to the
/// keypad's ShowPinPad or SwitchPadState. PROXIMITY_MANUAL: the interaction button while a
/// matching collider is inside the trigger volume; RAY_MANUAL: the button while the aiming ray
/// rests on it. Replaces the base's frame step: OnPress and destroy_after_interact are not used.
class PinInSceneHandler : public RayInteractable {
 public:
  PinInSceneHandler() { interaction_axis = "Fire2"; }

  /// Tags of the objects whose colliders count in the trigger volume; matched exactly, each
  /// listed element acts.
  std::vector<std::string> who_can_interact_tags{"Player"};
  PAD_INTERACTION_TYPES how_to_interact = PAD_INTERACTION_TYPES::RAY_MANUAL;
  SceneEvent OnTriggerEnters;
  SceneEvent OnTriggerExits;
  SceneEvent OnInteract;
  /// A matching collider has entered and not yet left.
  bool intrigger = false;

  void OnFrame() override;
  void OnVolumeEnter(Collider& other) override;
  void OnVolumeLeave(Collider& other) override;

  void InteractWithPad() { OnInteract.Fire(); }
  void Interact() { OnInteract.Fire(); }
};

}  // namespace hg
