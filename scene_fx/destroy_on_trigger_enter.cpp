/*
 * Tests the entering collider's tag, then asks the engine to destroy each live target and, if set,
 * its own object.
 */
#include "scene_fx/destroy_on_trigger_enter.h"

#include "core/physics/collider.h"
#include "core/scene/engine.h"

namespace hg {

void destroyOnTriggerEnter::OnVolumeEnter(Collider& other) {
  if (!other.sceneObject().HasTag("Player")) return;
  Engine& e = engine();
  for (const Ref<SceneObject>& target : objectsToDelete) {
    if (SceneObject* o = target.get()) e.Destroy(*o);
  }
  if (selfDestroy) e.Destroy(sceneObject());
}

}  // namespace hg
