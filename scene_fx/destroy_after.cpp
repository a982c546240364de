/*
 * Removes its object through a delayed call that finds Destroy by name, so both must match.
 */
#include "scene_fx/destroy_after.h"

#include "core/scene/engine.h"

namespace hg {

void DestroyAfter::OnFirstFrame() {
  CallLater("Destroy", time);
}

void DestroyAfter::Destroy() {
  engine().Destroy(sceneObject());
}

}  // namespace hg
