#pragma once
// Triangle soup of collider shapes in world space, as input for a navmesh build.

#include <cstdint>
#include <vector>

#include "core/physics/collider.h"

namespace hg {

/// Vertices (x, y, z per vertex) and triangles (three vertex indices each). Every triangle faces
/// outwards: the cross product of (v1 - v0) and (v2 - v0) points away from the shape.
struct TriangleSoup {
  std::vector<float> vertices;
  std::vector<int32_t> triangles;
  int32_t vertexCount() const { return static_cast<int32_t>(vertices.size() / 3); }
  int32_t triangleCount() const { return static_cast<int32_t>(triangles.size() / 3); }
};

/// Appends the shape: a box as 12 triangles, spheres and capsules as 12-sided rings.
void AppendShape(const WorldShape& shape, TriangleSoup& soup);

}  // namespace hg
