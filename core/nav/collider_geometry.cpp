#include "core/nav/collider_geometry.h"

#include <algorithm>
#include <cmath>

namespace hg {
namespace {

constexpr int kSegments = 12;
constexpr int kRings = 8;  // latitude bands of a sphere (even: the capsule splits at the equator)
constexpr float kPi = 3.14159265358979f;

int32_t AddVertex(TriangleSoup& soup, Vec3 v) {
  soup.vertices.insert(soup.vertices.end(), {v.x, v.y, v.z});
  return soup.vertexCount() - 1;
}

Vec3 VertexAt(const TriangleSoup& soup, int32_t i) {
  const size_t k = static_cast<size_t>(i) * 3;
  return {soup.vertices[k], soup.vertices[k + 1], soup.vertices[k + 2]};
}

// Orders the triangle so it faces away from `inside` (all our shapes are convex around it).
void AddTriangle(TriangleSoup& soup, int32_t a, int32_t b, int32_t c, Vec3 inside) {
  const Vec3 va = VertexAt(soup, a);
  const Vec3 vb = VertexAt(soup, b);
  const Vec3 vc = VertexAt(soup, c);
  const Vec3 n = Cross(vb - va, vc - va);
  if (Dot(n, n) < 1e-12f) return;  // degenerate (a pole of a sphere)
  const Vec3 centroid = (va + vb + vc) / 3;
  if (Dot(n, centroid - inside) < 0) std::swap(b, c);
  soup.triangles.insert(soup.triangles.end(), {a, b, c});
}

void AppendBox(const WorldShape& w, TriangleSoup& soup) {
  const Vec3 h = w.shape.size * 0.5f;
  int32_t v[8];
  for (int i = 0; i < 8; ++i) {
    const Vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    v[i] = AddVertex(soup, w.position + w.rotation * local);
  }
  // Faces as corner-index quads; winding is fixed by AddTriangle.
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& f : kFaces) {
    AddTriangle(soup, v[f[0]], v[f[1]], v[f[2]], w.position);
    AddTriangle(soup, v[f[0]], v[f[2]], v[f[3]], w.position);
  }
}

// A sphere, or a capsule when `half_stretch` > 0: the equator ring is doubled, the upper copy
// raised and the lower one lowered by `half_stretch`, so the band between them is the cylinder.
void AppendRounded(const WorldShape& w, float radius, float half_stretch, TriangleSoup& soup) {
  const int32_t first = soup.vertexCount();
  constexpr int kRingCount = kRings + 2;
  for (int i = 0; i < kRingCount; ++i) {
    const bool upper = i <= kRings / 2;
    const float phi = kPi * static_cast<float>(upper ? i : i - 1) / kRings;  // 0 at the top
    const float y = std::cos(phi) * radius + (upper ? half_stretch : -half_stretch);
    const float r = std::sin(phi) * radius;
    for (int s = 0; s < kSegments; ++s) {
      const float theta = 2 * kPi * static_cast<float>(s) / kSegments;
      AddVertex(soup, w.position + w.rotation * Vec3{r * std::cos(theta), y, r * std::sin(theta)});
    }
  }
  auto at = [&](int ring, int s) { return first + ring * kSegments + (s % kSegments); };
  for (int ring = 0; ring + 1 < kRingCount; ++ring) {
    for (int s = 0; s < kSegments; ++s) {
      AddTriangle(soup, at(ring, s), at(ring + 1, s), at(ring + 1, s + 1), w.position);
      AddTriangle(soup, at(ring, s), at(ring + 1, s + 1), at(ring, s + 1), w.position);
    }
  }
}

}  // namespace

void AppendShape(const WorldShape& w, TriangleSoup& soup) {
  switch (w.shape.kind) {
    case ShapeKind::Box:
      AppendBox(w, soup);
      break;
    case ShapeKind::Sphere:
      AppendRounded(w, w.shape.radius, 0, soup);
      break;
    case ShapeKind::Capsule: {
      const float half = std::max(0.0f, w.shape.height * 0.5f - w.shape.radius);
      AppendRounded(w, w.shape.radius, half, soup);
      break;
    }
  }
}

}  // namespace hg
