#pragma once
// Registers the component kinds of the platform services: the first-person kit (FirstPersonBody,
// FirstPersonWeapon) and the reward screens (DailyRewards, TimedRewards, the RewardPrize record).

#include "core/reflect/type_registry.h"

namespace hg {

/// Idempotent: registering again replaces the entries.
void RegisterServiceKinds(TypeRegistry& registry);

}  // namespace hg
