#pragma once
// Registers the navigation component kinds (NavAgent).

namespace hg {

class TypeRegistry;

/// Idempotent: registering again replaces the entries.
void RegisterNavKinds(TypeRegistry& registry);

}  // namespace hg
