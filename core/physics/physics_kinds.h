#pragma once
// Registers the physics component kinds (colliders, rigid body, character body) and PushKind.

namespace hg {

class TypeRegistry;

/// Idempotent: registering again replaces the entries.
void RegisterPhysicsKinds(TypeRegistry& registry);

}  // namespace hg
