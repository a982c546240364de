#pragma once
// Registers the kinds of key cards, PIN codes, keypads, level saves and the plain first-person
// body for scene data.

#include "core/reflect/type_registry.h"

namespace hg {

/// Idempotent: registering again replaces the entries. Needs the door kinds (RegisterDoorsKinds)
/// for the base of the card and keypad handlers and the doors the save manager refers to.
void RegisterLocksKinds(TypeRegistry& registry);

}  // namespace hg
