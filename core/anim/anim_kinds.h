#pragma once
// Registers the animation component kinds (ClipPlayer, Animator) and their enumerations.

#include "core/reflect/type_registry.h"

namespace hg {

/// Idempotent: registering again replaces the entries.
void RegisterAnimKinds(TypeRegistry& registry);

}  // namespace hg
