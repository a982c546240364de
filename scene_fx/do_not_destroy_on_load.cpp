/*
 * Claims the shared instance on enabling and keeps the object across scenes; when the claim fails,
 * the object is destroyed.
 */
#include "scene_fx/do_not_destroy_on_load.h"

#include "core/scene/engine.h"
#include "core/scene/single_instance.h"

namespace hg {

void DoNotDestroyOnLoad::OnEnabled() {
  if (!ClaimInstance(instance, *this, InstanceRule::FirstWins)) {
    engine().Destroy(sceneObject());
    return;
  }
  sceneObject().KeepAcrossScenes();
}

void DoNotDestroyOnLoad::OnDestroyed() {
  ReleaseInstance(instance, *this);
}

}  // namespace hg
