/*
 * Reacts to the player's entry by showing one object before hiding the other, each slot tested
 * separately so that either may stay empty.
 */
#include "scene_fx/toggle_floor_lights.h"

#include "core/physics/collider.h"

namespace hg {

void toggleFloorLights::OnVolumeEnter(Collider& other) {
  if (!other.sceneObject().HasTag("Player")) return;
  if (SceneObject* on = floorToActivate.get()) on->SetActive(true);
  if (SceneObject* off = floorToDeactivate.get()) off->SetActive(false);
}

}  // namespace hg
