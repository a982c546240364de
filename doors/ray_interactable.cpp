/*
 * Gates the button press on a flag that the ray's messages set and clear; DestroyMe clears it
 * before firing CantSee, so listeners already see the interaction closed.
 */
#include "doors/ray_interactable.h"

#include "core/scene/engine.h"

namespace hg {

void RayInteractable::OnFrame() {
  if (!can_interact || !engine().input().ButtonPressed(interaction_axis)) return;
  OnPress.Fire();
  if (destroy_after_interact) DestroyMe();
}

void RayInteractable::CanInteract() {
  can_interact = true;
  CanSee.Fire();
}

void RayInteractable::CantInteract() {
  can_interact = false;
  CantSee.Fire();
}

void RayInteractable::DestroyMe() {
  can_interact = false;
  CantSee.Fire();
  engine().Destroy(*this);
}

}  // namespace hg
