/*
 * Volume callbacks and the button check in OnFrame both lead to OnPickup, with how_to_pickup
 * choosing the route. The volume callbacks keep intrigger, which OnFrame reads for the manual
 * volume mode.
 */
#include "locks/card_in_scene_handler.h"

#include "core/log/log.h"
#include "core/physics/collider.h"
#include "core/scene/engine.h"

namespace hg {

void CardInSceneHandler::OnFrame() {
  if (!engine().input().ButtonPressed(interaction_axis)) return;
  // The mode is tested together with the flag, so a button press in PROXIMITY mode never fires a
  // second pick-up from here.
  const bool by_volume = intrigger && how_to_pickup == TRIGGER_TYPE::PROXIMITY_MANUAL;
  const bool by_ray = how_to_pickup == TRIGGER_TYPE::RAY_MANUAL && can_interact;
  if (by_volume || by_ray) OnPickup.Fire();
}

void CardInSceneHandler::OnVolumeEnter(Collider& other) {
  // Ray mode ignores entries completely: no enter event fires and intrigger is not set.
  if (how_to_pickup == TRIGGER_TYPE::RAY_MANUAL) return;
  if (who_can_pickup_tags.empty()) {
    Log::Warning("Nobody can pickup this item! Set in 'who_can_pickup_tags' correct tags");
    return;
  }
  // Index loop: the events may run scene code, but the tag list is this component's own.
  for (size_t i = 0; i < who_can_pickup_tags.size(); ++i) {
    if (who_can_pickup_tags[i] != other.sceneObject().tag()) continue;
    // The enter event comes before the pick-up or the flag, so its wiring runs first in both
    // volume modes.
    OnTriggerEnters.Fire();
    if (how_to_pickup == TRIGGER_TYPE::PROXIMITY_MANUAL) {
      intrigger = true;
    } else if (how_to_pickup == TRIGGER_TYPE::PROXIMITY) {
      OnPickup.Fire();
    }
  }
}

void CardInSceneHandler::OnVolumeLeave(Collider& other) {
  // An empty tag list simply skips the loop, without the warning given on entry.
  for (size_t i = 0; i < who_can_pickup_tags.size(); ++i) {
    if (who_can_pickup_tags[i] != other.sceneObject().tag()) continue;
    OnTriggerExits.Fire();
    intrigger = false;
  }
}

}  // namespace hg
