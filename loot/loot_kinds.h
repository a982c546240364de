#pragma once
// Registers the loot subsystem's component kinds, records and enumerations for scene data.

#include "core/reflect/type_registry.h"

namespace hg {

/// Idempotent: registering again replaces the entries. The engine kinds loot refers to (audio,
/// render, UI text, physics) register through their own functions.
void RegisterLootKinds(TypeRegistry& registry);

}  // namespace hg
