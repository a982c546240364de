#pragma once
// Triangle meshes on the CPU, as the built-in primitives and model files give them to the
// renderer.

#include <cstdint>
#include <vector>

#include "core/math/vec.h"

namespace hg {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  /// Multiplies the material colour (a model's own part colours); white for primitives.
  Rgba color = Rgba::white();
  /// Share of `color` the vertex gives off as light by itself (a keypad's lit screen), 0..1+.
  float glow = 0;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  /// Triangles, three indices each.
  std::vector<uint32_t> indices;
  /// Bounds of the vertices (both zero for an empty mesh).
  Vec3 boundsMin, boundsMax;

  void UpdateBounds();
};

}  // namespace hg
