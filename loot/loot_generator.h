#pragma once
// Fills mount points in the scene with random loot drawn from lists of templates.

#include <string>
#include <vector>

#include "core/scene/game_component.h"

namespace hg {

class ObjectTemplate;

/// Debug key: G, read from the raw keyboard, generates once per press. Each mount point gets one
/// copy of a template drawn uniformly from the pool of every list's templates, so a longer list,
/// or a template listed twice, comes up more often. Copies stand at their mount point's pose and
/// live under the generator's own object. Unset templates in a list are skipped.
class LootGenerator : public GameComponent {
 public:
  /// A named list of loot templates; the name is a label for designers only.
  struct LootList {
    std::string name;
    std::vector<const ObjectTemplate*> lootPrefabs;
  };

  /// One mount point, or the parent of several (then only its children are filled, in order).
  Ref<SceneObject> mountPoints;
  /// The pool drawn from, rebuilt from `lootTypes` on every generation.
  std::vector<const ObjectTemplate*> availableLoot;
  std::vector<LootList> lootTypes;

  void OnFirstFrame() override;
  void OnFrame() override;

  /// Fills the mount points; nothing when the lists hold no template or `mountPoints` is unset.
  void GenerateLoot();
  /// Creates one random loot object at `mountPoint`. Called on its own (from wiring) with an
  /// empty pool, it fills the pool from the lists first.
  void SpawnLootObject(SceneObject* mountPoint);

 private:
  void RebuildPool();
};

}  // namespace hg
