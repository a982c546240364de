#pragma once
// Registers the door system's component kinds, records and enumerations for scene data.

#include "core/reflect/type_registry.h"

namespace hg {

/// Idempotent: registering again replaces the entries. Engine kinds the doors refer to (audio,
/// animation, UI, physics, lights) register through their own functions.
void RegisterDoorsKinds(TypeRegistry& registry);

}  // namespace hg
