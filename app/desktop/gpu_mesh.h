#pragma once
// A mesh in OpenGL buffers, in the vertex layout the scene shaders read.

#include <epoxy/gl.h>

#include "core/math/vec.h"
#include "core/render/mesh_geometry.h"

namespace hg {

/// Attributes: 0 position, 1 normal, 2 uv, 3 colour, 4 glow (MeshVertex's fields). Plain handles:
/// ReleaseGpuMesh frees them; a current OpenGL context is needed for both.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  /// A sphere around every vertex, in the mesh's own units (for culling).
  Vec3 center;
  float radius = 0;
  bool loaded() const { return vao != 0; }
};

GpuMesh UploadGpuMesh(const MeshData& data);
void ReleaseGpuMesh(GpuMesh& mesh);

}  // namespace hg
