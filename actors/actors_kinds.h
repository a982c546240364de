#pragma once
// Registers the player-and-creatures kinds (health and bars, creatures, cameras) for scene data.

#include "core/reflect/type_registry.h"

namespace hg {

/// Idempotent: registering again replaces the entries. The engine kinds these refer to (images,
/// navigation agents, animators, mesh views, the first-person body, templates) and the flow's
/// GameManager register through their own functions.
void RegisterActorsKinds(TypeRegistry& registry);

}  // namespace hg
