#pragma once
// Registers the render component kinds (Renderer, MeshView, Text3D, Light, Flashlight,
// Camera, ParticleEffect), their enumerations and the RenderSettings record.

#include "core/reflect/type_registry.h"

namespace hg {

/// Idempotent: registering again replaces the entries.
void RegisterRenderKinds(TypeRegistry& registry);

}  // namespace hg
