#pragma once
// Registers what scene data may name from the tween folder: the Ease enumeration (tweens have no
// component kinds of their own).

#include "core/reflect/type_registry.h"

namespace hg {

/// Idempotent: registering again replaces the entries.
void RegisterTweenKinds(TypeRegistry& registry);

}  // namespace hg
