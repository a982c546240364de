/*
 * Turns the entry of a tagged object into the completion of the level, by way of the one live
 * GameManager. Without a manager a warning is logged and play goes on.
 */
#include "flow/level_complete_trigger.h"

#include "core/log/log.h"
#include "core/physics/collider.h"
#include "flow/game_manager.h"

namespace hg {

void CompleteLevelThroughManager(const char* caller) {
  GameManager* manager = GameManager::Instance.get();
  if (manager == nullptr) {
    Log::Warning(std::string(caller) + ": no GameManager in this scene; the level goes on");
    return;
  }
  manager->OnLevelComplete();
}

void LevelComplete::OnVolumeEnter(Collider& other) {
  if (other.sceneObject().tag() != tag) return;
  // Switched off before the completion call; an object without a box collider still completes the
  // level.
  if (BoxCollider* box = sceneObject().Find<BoxCollider>()) box->set_enabled(false);
  CompleteLevelThroughManager("LevelComplete");
  Log::Info("On Level Complete Trigger");
}

void LevelComplete::OnlevelComplete() {
  CompleteLevelThroughManager("LevelComplete");
}

void leveltrigger::OnVolumeEnter(Collider& other) {
  if (other.sceneObject().tag() != playerTag) return;
  CompleteLevelThroughManager("leveltrigger");
  sceneObject().SetActive(false);
}

}  // namespace hg
