#pragma once
// A key card's pick-up point in the scene.

#include <string>
#include <vector>

#include "core/events/scene_event.h"
#include "doors/door_enums.h"
#include "doors/ray_interactable.h"

namespace hg {

class Collider;

/// Decides when the player picks the card up and fires OnPickup; the scene wires what follows
/// (marking the card in the registry, hiding it, unlocking doors). PROXIMITY picks up on entering
/// the trigger volume; PROXIMITY_MANUAL on the interaction button while inside it; RAY_MANUAL on
/// the button while the aiming ray rests on the card. Fires again on every further pick-up, so
/// the wiring normally removes the card. Replaces the base's frame step: OnPress and
/// destroy_after_interact are not used.
class CardInSceneHandler : public RayInteractable {
 public:
  CardInSceneHandler() { interaction_axis = "Fire2"; }

  /// Tags of the objects whose colliders count in the trigger volume; matched exactly, each
  /// listed element acts (a tag listed twice acts twice).
  std::vector<std::string> who_can_pickup_tags{"Player"};
  TRIGGER_TYPE how_to_pickup = TRIGGER_TYPE::PROXIMITY;
  SceneEvent OnTriggerEnters;
  SceneEvent OnTriggerExits;
  SceneEvent OnPickup;
  /// A matching collider has entered and not yet left.
  bool intrigger = false;

  void OnFrame() override;
  void OnVolumeEnter(Collider& other) override;
  void OnVolumeLeave(Collider& other) override;

  void PickupKeyCard() { OnPickup.Fire(); }
  void Interact() { OnPickup.Fire(); }
};

}  // namespace hg
