/*
 * Schedules the show by name on enabling; disabling does not withdraw it here.
 */
#include "scene_fx/set_false_me_reverse.h"

namespace hg {

void SetFalseMeReverse::OnEnabled() {
  CallLater("SetFalse", time);
}

void SetFalseMeReverse::SetFalse() {
  if (SceneObject* o = gb.get()) o->SetActive(true);
}

}  // namespace hg
