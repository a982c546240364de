#include "scene_fx/trigger_event.h"

#include "core/log/log.h"
#include "core/physics/collider.h"
#include "flow/game_manager.h"

namespace hg {

void TriggerEvent::OnVolumeEnter(Collider& other) {
  if (other.sceneObject().tag() != otherTag) return;
  OnTriggerEnterEvent.Fire();
}

void TriggerEvent::OnLevelComplete() {
  GameManager* manager = GameManager::Instance.get();
  if (manager == nullptr) {
    // A completion trigger placed in a scene without its manager is a content fault to see.
    Log::Warning("TriggerEvent: no GameManager in play, the level cannot complete");
    return;
  }
  manager->OnLevelComplete();
}

}  // namespace hg
