#include "locks/pin_in_scene_handler.h"

#include "core/log/log.h"
#include "core/physics/collider.h"
#include "core/scene/engine.h"

namespace hg {

void PinInSceneHandler::Update() {
  if (!engine().input().GetButtonDown(interaction_axis)) return;
  const bool by_volume = intrigger && how_to_interact == PAD_INTERACTION_TYPES::PROXIMITY_MANUAL;
  const bool by_ray = how_to_interact == PAD_INTERACTION_TYPES::RAY_MANUAL && can_interact;
  if (by_volume || by_ray) OnInteract.Invoke();
}

void PinInSceneHandler::OnTriggerEnter(Collider& other) {
  if (how_to_interact != PAD_INTERACTION_TYPES::PROXIMITY_MANUAL) return;
  if (who_can_interact_tags.empty()) {
    Log::Warning("Nobody can pickup this item! Set in 'who_can_interact_tags' correct tags");
    return;
  }
  for (size_t i = 0; i < who_can_interact_tags.size(); ++i) {
    if (who_can_interact_tags[i] != other.gameObject().tag()) continue;
    OnTriggerEnters.Invoke();
    intrigger = true;
  }
}

void PinInSceneHandler::OnTriggerExit(Collider& other) {
  for (size_t i = 0; i < who_can_interact_tags.size(); ++i) {
    if (who_can_interact_tags[i] != other.gameObject().tag()) continue;
    OnTriggerExits.Invoke();
    intrigger = false;
  }
}

}  // namespace hg
