#pragma once
// The shared parent of collect effects and floating texts, so that they outlive the loot that
// spawned them.

#include <string_view>

namespace hg {

class Engine;
class SceneObject;

inline constexpr std::string_view kLootFXContainerName = "LootFXContainer";

/// The active scene object named "LootFXContainer"; an empty one is created at the scene root
/// when none exists.
SceneObject& FindOrCreateLootFXContainer(Engine& engine);

}  // namespace hg
