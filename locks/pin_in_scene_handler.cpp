/*
 * Fires OnInteract when the button is pressed and the condition of the current mode holds: the
 * volume callbacks maintain `intrigger` for one mode, and `can_interact` decides in the other.
 */
#include "locks/pin_in_scene_handler.h"

#include "core/log/log.h"
#include "core/physics/collider.h"
#include "core/scene/engine.h"

namespace hg {

void PinInSceneHandler::OnFrame() {
  if (!engine().input().ButtonPressed(interaction_axis)) return;
  const bool by_volume = intrigger && how_to_interact == PAD_INTERACTION_TYPES::PROXIMITY_MANUAL;
  const bool by_ray = how_to_interact == PAD_INTERACTION_TYPES::RAY_MANUAL && can_interact;
  if (by_volume || by_ray) OnInteract.Fire();
}

void PinInSceneHandler::OnVolumeEnter(Collider& other) {
  if (how_to_interact != PAD_INTERACTION_TYPES::PROXIMITY_MANUAL) return;
  if (who_can_interact_tags.empty()) {
    Log::Warning("Nobody can pickup this item! Set in 'who_can_interact_tags' correct tags");
    return;
  }
  // The loop does not stop at a match: with "Player" listed twice, one arrival fires
  // OnTriggerEnters twice.
  for (size_t i = 0; i < who_can_interact_tags.size(); ++i) {
    if (who_can_interact_tags[i] != other.sceneObject().tag()) continue;
    OnTriggerEnters.Fire();
    intrigger = true;
  }
}

// Unlike entering, leaving is handled in both modes, so `intrigger` is cleared even if the mode
// changed meanwhile.
void PinInSceneHandler::OnVolumeLeave(Collider& other) {
  for (size_t i = 0; i < who_can_interact_tags.size(); ++i) {
    if (who_can_interact_tags[i] != other.sceneObject().tag()) continue;
    OnTriggerExits.Fire();
    intrigger = false;
  }
}

}  // namespace hg
