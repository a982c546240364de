#pragma once
// The built-in meshes a renderer can name, generated on the CPU.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/math/vec.h"
#include "core/render/mesh_geometry.h"

namespace hg {

/// Unit sizes: box 1 x 1 x 1; plane 10 x 10 in x-z facing +y; sphere diameter 1; cylinder and
/// capsule diameter 1 and height 2 along y; quad 1 x 1 in x-y facing -z (towards a camera that
/// looks along +z). All centred on the origin.
enum class PrimitiveKind : uint8_t { Box, Plane, Sphere, Cylinder, Capsule, Quad, Count };

/// "Cube"/"Box", "Plane", "Sphere", "Cylinder", "Capsule", "Quad" (case-insensitive).
std::optional<PrimitiveKind> PrimitiveKindFromName(std::string_view name);

/// Triangles are wound counter-clockwise as seen from outside in the left-handed world (what
/// back-face culling with glFrontFace(GL_CCW) keeps once projected). `detail` scales the
/// tessellation of curved shapes (1 is the normal level, at least 0.25).
MeshData BuildPrimitive(PrimitiveKind kind, float detail = 1);

}  // namespace hg
