#pragma once
// The engine kinds of this folder.

namespace hg {

class TypeRegistry;

/// Registers DebugLog (ops Log, Warning, Error with a string) and DebugInput.
void RegisterContentKinds(TypeRegistry& registry);

}  // namespace hg
