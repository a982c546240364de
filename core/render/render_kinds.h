#pragma once
// Registers the render component kinds (Renderer, MeshRenderer, TextMesh, Light, Camera,
// ParticleSystem), their enumerations and the RenderSettings record.

#include "core/reflect/type_registry.h"

namespace hg {

/// Idempotent: registering again replaces the entries.
void RegisterRenderKinds(TypeRegistry& registry);

}  // namespace hg
