#pragma once
// Registers the story, mission and hint component kinds for scene data.

#include "core/reflect/type_registry.h"

namespace hg {

/// Idempotent: registering again replaces the entries. The engine kinds the story refers to
/// (UI text elements) and the flow kinds register through their own functions.
void RegisterStoryKinds(TypeRegistry& registry);

}  // namespace hg
