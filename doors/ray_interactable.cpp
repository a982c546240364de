#include "doors/ray_interactable.h"

#include "core/scene/engine.h"

namespace hg {

void RayInteractable::Update() {
  if (!can_interact || !engine().input().GetButtonDown(interaction_axis)) return;
  OnPress.Invoke();
  if (destroy_after_interact) DestroyMe();
}

void RayInteractable::CanInteract() {
  can_interact = true;
  CanSee.Invoke();
}

void RayInteractable::CantInteract() {
  can_interact = false;
  CantSee.Invoke();
}

void RayInteractable::DestroyMe() {
  can_interact = false;
  CantSee.Invoke();
  engine().Destroy(*this);
}

}  // namespace hg
