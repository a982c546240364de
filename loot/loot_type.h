#pragma once
// What a loot object counts as.

namespace hg {

/// Values as stored in scene data.
enum class LootType { Money = 0, Health = 1, Ammo = 2, Experience = 3 };

}  // namespace hg
