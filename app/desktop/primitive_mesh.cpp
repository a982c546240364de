/*
 * Builds indexed triangle meshes for a handful of simple shapes. BuildPrimitive turns the detail
 * factor into segment and ring counts, then has the shape assembled from three generators: flat
 * grids, surfaces of revolution and discs. Each generator appends to the mesh it is given and
 * offsets its indices by the vertices already there, so parts can be combined in one mesh. The
 * winding pass has to come last, because it reads the finished positions and normals.
 */
#include "app/desktop/primitive_mesh.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace hg {
namespace {

constexpr float kPi = 3.14159265358979f;

// Appends a grid of steps x steps cells spanning u and v from `origin`. The (steps + 1)² vertices
// are shared between cells, so 10 steps give 121 vertices and 200 triangles. `steps` must be at
// least 1, as it is a divisor.
void Quad(MeshData& m, Vec3 origin, Vec3 u, Vec3 v, Vec3 n, int steps) {
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (int j = 0; j <= steps; ++j) {
    for (int i = 0; i <= steps; ++i) {
      const float s = static_cast<float>(i) / steps, t = static_cast<float>(j) / steps;
      m.vertices.push_back({origin + u * s + v * t, n, {s, t}});
    }
  }
  const uint32_t row = static_cast<uint32_t>(steps + 1);
  for (int j = 0; j < steps; ++j) {
    for (int i = 0; i < steps; ++i) {
      const uint32_t a = base + j * row + i;
      m.indices.insert(m.indices.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
    }
  }
}

// A surface of revolution about y: rings of (radius, y, normal) profile points.
struct ProfilePoint {
  // The normal's radial and vertical parts; Revolve normalizes the result, so they need not have
  // unit length.
  float radius, y, nr, ny;
};

// Sweeps the profile around y, joining each ring to the next. It needs at least two points, since
// the v coordinate divides by profile.size() - 1.
void Revolve(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (size_t r = 0; r < profile.size(); ++r) {
    const ProfilePoint& p = profile[r];
    // One vertex more than there are segments: the last repeats the first's position but has u = 1
    // instead of 0, so the texture does not run backwards across the closing cell.
    for (int s = 0; s <= segments; ++s) {
      const float a = 2 * kPi * s / segments;
      const float c = std::cos(a), sn = std::sin(a);
      m.vertices.push_back(
          {{p.radius * c, p.y, p.radius * sn},
           Normalized(Vec3{p.nr * c, p.ny, p.nr * sn}),
           {static_cast<float>(s) / segments, static_cast<float>(r) / (profile.size() - 1)}});
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r + 1 < profile.size(); ++r) {
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      const uint32_t a = base + r * row + s;
      m.indices.insert(m.indices.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
    }
  }
}

// A fan around a centre vertex. The rim's first point is repeated at the end, so the last triangle
// can use centre + 2 + s without wrapping round.
void Disc(MeshData& m, float y, float radius, float ny, int segments) {
  const uint32_t centre = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * kPi * s / segments;
    m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)},
                          {0, ny, 0},
                          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
    m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
  }
}

// Generators above pick corners without caring about handedness; this makes every triangle
// face the way its vertex normals point.
void FixWinding(MeshData& m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    const Vec3 n = a.normal + b.normal + c.normal;
    // Left-handed: counter-clockwise seen from the front means the cross product points away
    // from the viewer, against the normal.
    if (Dot(Cross(b.position - a.position, c.position - a.position), n) > 0) {
      std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
  }
}

// Every face has four vertices of its own, 24 in all, because a shared corner could hold only one
// normal and the edges would shade as if rounded.
MeshData Box() {
  MeshData m;
  const float h = 0.5f;
  Quad(m, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1);
  Quad(m, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1);
  Quad(m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, 1);
  Quad(m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}, 1);
  Quad(m, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 1);
  Quad(m, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0}, 1);
  return m;
}

// The profile is a half circle from the south pole (-90 degrees) to the north pole. The radius
// practically vanishes at both ends, so half the triangles there have next to no area.
MeshData Sphere(int segments, int rings, float radius) {
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    const float a = -kPi / 2 + kPi * r / rings;
    profile.push_back({radius * std::cos(a), radius * std::sin(a), std::cos(a), std::sin(a)});
  }
  MeshData m;
  Revolve(m, profile, segments);
  return m;
}

// The side needs just two rings, as it is straight. The discs bring their own rim vertices, which
// keeps the edge between side and cap sharp.
MeshData Cylinder(int segments) {
  MeshData m;
  Revolve(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, segments);
  Disc(m, 1, 0.5f, 1, segments);
  Disc(m, -1, 0.5f, -1, segments);
  return m;
}

MeshData Capsule(int segments, int rings) {
  std::vector<ProfilePoint> profile;
  const float r = 0.5f;
  for (int i = 0; i <= rings; ++i) {  // lower hemisphere, then the upper one
    const float a = -kPi / 2 + (kPi / 2) * i / rings;
    profile.push_back({r * std::cos(a), -0.5f + r * std::sin(a), std::cos(a), std::sin(a)});
  }
  // This starts at the equator again, half a unit above the origin, while the lower half ended
  // half a unit below it. Revolve joins those two rings like any others, and that band is the
  // straight side.
  for (int i = 0; i <= rings; ++i) {
    const float a = (kPi / 2) * i / rings;
    profile.push_back({r * std::cos(a), 0.5f + r * std::sin(a), std::cos(a), std::sin(a)});
  }
  MeshData m;
  Revolve(m, profile, segments);
  return m;
}

}  // namespace

// Compares a lower-case copy, so "CUBE" and "Box" both give Box; an unknown or empty name gives
// nullopt.
std::optional<PrimitiveKind> PrimitiveKindFromName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "cube" || lower == "box") return PrimitiveKind::Box;
  if (lower == "plane") return PrimitiveKind::Plane;
  if (lower == "sphere") return PrimitiveKind::Sphere;
  if (lower == "cylinder") return PrimitiveKind::Cylinder;
  if (lower == "capsule") return PrimitiveKind::Capsule;
  if (lower == "quad") return PrimitiveKind::Quad;
  return std::nullopt;
}

MeshData BuildPrimitive(PrimitiveKind kind, float detail) {
  detail = std::max(detail, 0.25f);
  // Detail 1 gives 24 segments and 12 rings, 0.5 gives 12 and 6, and the floor of 0.25 gives 6 and
  // 3. Box, plane and quad ignore both counts.
  const int seg = std::max(6, static_cast<int>(std::lround(24 * detail)));
  const int rings = std::max(3, static_cast<int>(std::lround(12 * detail)));
  MeshData m;
  switch (kind) {
    case PrimitiveKind::Box:
      m = Box();
      break;
    case PrimitiveKind::Plane:
      // Ten cells a side so that per-vertex lighting still shows a light's pool.
      Quad(m, {-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0}, 10);
      break;
    case PrimitiveKind::Sphere:
      m = Sphere(seg, rings, 0.5f);
      break;
    case PrimitiveKind::Cylinder:
      m = Cylinder(seg);
      break;
    case PrimitiveKind::Capsule:
      // The ring count is per hemisphere here, so the 12 rings of detail 1 become 7 for each half.
      m = Capsule(seg, rings / 2 + 1);
      break;
    case PrimitiveKind::Quad:
    case PrimitiveKind::Count:
      Quad(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1);
      break;
  }
  FixWinding(m);
  return m;
}

}  // namespace hg
