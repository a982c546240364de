#pragma once
// A navigation mesh built with Recast from a triangle soup, and the Detour queries on it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math/vec.h"
#include "core/nav/collider_geometry.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace hg {

/// The one agent shape the mesh is baked for (what level designers bake for a human).
struct NavBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2;
  /// Tallest ledge an agent steps onto, metres.
  float agentClimb = 0.4f;
  /// Steepest walkable slope, degrees.
  float agentMaxSlope = 45;
  /// Voxel size across and up, metres (finer is slower to build). They divide the agent's
  /// radius, climb and height exactly, so the bake keeps its true clearance; the bake is most of
  /// a level's load, and 0.25 by 0.2 takes about 0.7 of the time 0.2 by 0.1 did.
  float cellSize = 0.25f;
  float cellHeight = 0.2f;
};

enum class PathStatus { Failed, Partial, Complete };

class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Builds a single-tile mesh; null (with `error` set) when the soup has no walkable surface
  /// or the build fails.
  static std::unique_ptr<NavMesh> Build(const TriangleSoup& soup, const NavBuildSettings& settings,
                                        std::string& error);

  /// The nearest point on the mesh within `extents` (half sizes of a search box) of `p`.
  bool FindNearest(Vec3 p, Vec3 extents, Vec3& point, uint64_t& poly) const;
  /// Corners of the shortest path from `from` to `to` (both snapped to the mesh), `from`'s
  /// snapped point excluded. Partial when `to` cannot be reached: the path ends where it gets
  /// closest. `corners` is cleared and refilled (no allocation once it has grown).
  PathStatus FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;
  /// Moves from `from` (on `poly`) towards `to`, staying on the mesh; returns the point reached
  /// at the surface's height and updates `poly`.
  Vec3 MoveAlong(uint64_t& poly, Vec3 from, Vec3 to) const;
  int32_t polygonCount() const { return polygon_count_; }
  const NavBuildSettings& settings() const { return settings_; }
  /// Search box for snapping points to the mesh.
  Vec3 snapExtents() const;

 private:
  NavMesh() = default;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  NavBuildSettings settings_;
  int32_t polygon_count_ = 0;
  struct Scratch;  // path query buffers, sized once
  std::unique_ptr<Scratch> scratch_;
};

}  // namespace hg
