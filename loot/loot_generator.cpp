/*
 * Draws random templates from a pool flattened out of the designer's lists and spawns them at
 * mount points. GenerateLoot rebuilds the pool, decides which points to fill and calls
 * SpawnLootObject for each.
 */
#include "loot/loot_generator.h"

#include "core/content/resources.h"
#include "core/log/log.h"
#include "core/scene/engine.h"
#include "core/util/random.h"

namespace hg {

void LootGenerator::OnFirstFrame() {
  availableLoot.clear();
}

void LootGenerator::OnFrame() {
  if (engine().input().KeyPressed(Key::G)) GenerateLoot();
}

void LootGenerator::RebuildPool() {
  availableLoot.clear();
  for (const LootList& list : lootTypes) {
    for (const ObjectTemplate* t : list.lootPrefabs) {
      if (t != nullptr) availableLoot.push_back(t);
    }
  }
}

void LootGenerator::GenerateLoot() {
  // Rebuilt on each call so that changes made to `lootTypes` while playing take effect.
  RebuildPool();
  if (availableLoot.empty()) return;
  SceneObject* mount = mountPoints.get();
  if (mount == nullptr) {
    Log::Warning("LootGenerator '" + name() + "': mountPoints is not set, no loot generated");
    return;
  }
  // A mount without children is itself the single point to fill.
  if (mount->transform().childCount() == 0) {
    SpawnLootObject(mount);
    return;
  }
  // A snapshot: when the generator itself is the mount parent, its copies join the children.
  std::vector<Ref<SceneObject>> points;
  for (Transform* child : mount->transform().children()) points.emplace_back(&child->sceneObject());
  for (const Ref<SceneObject>& point : points) {
    // The handle is read only now, so a point destroyed since the snapshot is skipped.
    if (SceneObject* p = point.get()) SpawnLootObject(p);
  }
}

void LootGenerator::SpawnLootObject(SceneObject* mountPoint) {
  if (mountPoint == nullptr) return;
  // A direct call with a filled pool draws from it as it stands, without picking up later changes
  // to `lootTypes`.
  if (availableLoot.empty()) RebuildPool();
  if (availableLoot.empty()) return;
  // The size acts as an exclusive upper bound: three templates give index 0, 1 or 2.
  const int index = Random::Range(0, static_cast<int>(availableLoot.size()));
  const Transform& at = mountPoint->transform();
  Templates::Spawn(*availableLoot[static_cast<size_t>(index)], at.position(), at.rotation(),
                   &sceneObject());
}

}  // namespace hg
