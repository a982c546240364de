#pragma once
// Registers the scene effects and event glue kinds for scene data.

#include "core/reflect/type_registry.h"

namespace hg {

/// Idempotent: registering again replaces the entries. The engine kinds these refer to (lights,
/// colliders, UI images, first-person weapons) register through their own functions first.
void RegisterSceneFxKinds(TypeRegistry& registry);

}  // namespace hg
