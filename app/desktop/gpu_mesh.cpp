/*
 * Copies a mesh into static vertex and index buffers, records their layout in a vertex array
 * object and computes a bounding sphere. After the upload the source mesh is no longer needed. A
 * copied GpuMesh shares its GL names, so just one copy may be released; the release resets only
 * the struct it is given.
 */
#include "app/desktop/gpu_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace hg {
namespace {

// The box's centre and the farthest vertex from it: not the smallest sphere, but close for the
// boxy shapes the scenes are made of.
void Bound(const MeshData& data, GpuMesh& g) {
  // An empty mesh has no first vertex to start from and keeps its default sphere with radius 0.
  if (data.vertices.empty()) return;
  Vec3 lo = data.vertices[0].position, hi = lo;
  for (const MeshVertex& v : data.vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
  g.center = (lo + hi) * 0.5f;
  float r2 = 0;
  // This needs a second pass because the centre is known only after the first. For a box from (0,
  // 0, 0) to (2, 2, 2) the centre is (1, 1, 1), r2 is 3 and the radius about 1.73.
  for (const MeshVertex& v : data.vertices) {
    const Vec3 d = v.position - g.center;
    r2 = std::max(r2, d.x * d.x + d.y * d.y + d.z * d.z);
  }
  g.radius = std::sqrt(r2);
}

}  // namespace

GpuMesh UploadGpuMesh(const MeshData& data) {
  GpuMesh g;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  // The vertex array must be bound first: it records the index buffer binding and the attribute
  // pointers set below.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  const auto attribute = [stride](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  // Offsets follow MeshVertex by themselves, but the component counts and the float type are
  // written out here and must change along with its fields.
  attribute(0, 3, offsetof(MeshVertex, position));
  attribute(1, 3, offsetof(MeshVertex, normal));
  attribute(2, 2, offsetof(MeshVertex, uv));
  attribute(3, 4, offsetof(MeshVertex, color));
  attribute(4, 1, offsetof(MeshVertex, glow));
  glBindVertexArray(0);
  g.count = static_cast<GLsizei>(data.indices.size());
  Bound(data, g);
  return g;
}

void ReleaseGpuMesh(GpuMesh& g) {
  if (g.vao != 0) glDeleteVertexArrays(1, &g.vao);
  if (g.vbo != 0) glDeleteBuffers(1, &g.vbo);
  if (g.ibo != 0) glDeleteBuffers(1, &g.ibo);
  g = {};
}

}  // namespace hg
