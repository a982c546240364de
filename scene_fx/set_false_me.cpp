/*
 * Schedules the hide by name on enabling, so the string must match the registered operation.
 */
#include "scene_fx/set_false_me.h"

namespace hg {

void SetFalseMe::OnEnabled() {
  CallLater("SetFalse", time);
}

void SetFalseMe::SetFalse() {
  sceneObject().SetActive(false);
}

}  // namespace hg
