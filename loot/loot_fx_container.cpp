/*
 * Finds the container by name on each call, so callers share one object without storing a pointer.
 */
#include "loot/loot_fx_container.h"

#include <string>

#include "core/scene/engine.h"

namespace hg {

SceneObject& FindOrCreateLootFXContainer(Engine& engine) {
  if (SceneObject* found = engine.Find(kLootFXContainerName)) return *found;
  return engine.CreateObject(std::string(kLootFXContainerName));
}

}  // namespace hg
