#include "scene_fx/do_not_destroy_on_load.h"

#include "core/scene/engine.h"

namespace hg {

void DoNotDestroyOnLoad::OnEnabled() {
  DoNotDestroyOnLoad* kept = instance.get();
  if (kept != nullptr && kept != this) {
    engine().Destroy(sceneObject());
    return;
  }
  instance = this;
  sceneObject().KeepAcrossScenes();
}

void DoNotDestroyOnLoad::OnDestroyed() {
  if (instance.get() == this) instance.reset();
}

}  // namespace hg
