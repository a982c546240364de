#pragma once
// Registers the game flow's component kinds, records, assets and enumerations for scene data.

#include "core/reflect/type_registry.h"

namespace hg {

/// Registers every flow kind: rewards and ads first (others refer to them), then progress
/// (coins, characters, settings, audio), then play control and menus.
void RegisterFlowKinds(TypeRegistry& registry);

/// Ads, rewards, analytics and the level-complete panel.
void RegisterFlowRewardKinds(TypeRegistry& registry);
/// Coins and characters, settings and audio.
void RegisterFlowProgressKinds(TypeRegistry& registry);
/// Level play control, menus, mode and level selection, loading, social links and scrolling.
void RegisterFlowPlayKinds(TypeRegistry& registry);

}  // namespace hg
