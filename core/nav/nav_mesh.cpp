/*
 * Bakes a triangle soup into a single-tile Detour navmesh with Recast and answers movement queries
 * on it. Build voxelises the soup, derives polygons, hands them to Detour and then prepares a
 * query, a filter and scratch buffers; a stage that reports failure ends it with null and a reason
 * in `error`. FindPath snaps both ends with FindNearest before searching, while MoveAlong
 * continues from a polygon the caller already holds. The queries are const yet write to the shared
 * query object and scratch, so calls on one NavMesh must not overlap.
 */
#include "core/nav/nav_mesh.h"

#include <cmath>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "core/nav/nav_cells.h"

namespace hg {
namespace {

constexpr int kMaxPathPolys = 256;  // corridor length cap; long enough for a building's floor
// Size of the query's node pool; a search that runs out of nodes ends with a partial path.
constexpr int kMaxSearchNodes = 2048;
constexpr int kMaxVisited = 16;
// Build sets this bit on walkable polygons and the filter asks for it, so both must use the same
// value.
constexpr unsigned short kWalkFlag = 1;

// Owns the intermediate Recast objects, so an early return at any stage frees whatever was
// allocated by then. The pointers start null because the free functions accept null.
struct RecastParts {
  rcContext ctx{false};
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* poly = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(poly);
    rcFreePolyMeshDetail(detail);
  }
};

rcConfig MakeConfig(const NavBuildSettings& s, const TriangleSoup& soup) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the mesh never promises more than the
  // agent can do. A radius of 0.5 on 0.3 cells covers 2 cells; a climb of 0.4 on 0.15 cells gives
  // 2.
  cfg.walkableHeight = CellsCovering(s.agentHeight, cfg.ch);
  cfg.walkableClimb = CellsWithin(s.agentClimb, cfg.ch);
  cfg.walkableRadius = CellsCovering(s.agentRadius, cfg.cs);
  // Recast wants this in cells: 12 metres at a cell size of 0.25 is 48.
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas are counted in cells: isolated regions under 64 are dropped, and those under 400
  // are merged into a neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6 * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(soup.vertices.data(), soup.vertexCount(), cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

// Voxelises the soup and turns the walkable voxels into a polygon mesh with height detail.
bool RunRecast(const TriangleSoup& soup, const rcConfig& cfg, RecastParts& r, std::string& error) {
  rcContext* ctx = &r.ctx;
  r.solid = rcAllocHeightfield();
  if (!rcCreateHeightfield(ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                           cfg.ch)) {
    error = "out of memory for the heightfield";
    return false;
  }
  // Zero means not walkable. The marking step raises it for triangles whose normal points up
  // within the slope limit, so it depends on the soup's outward winding: a floor wound the other
  // way would stay unwalkable.
  std::vector<unsigned char> areas(static_cast<size_t>(soup.triangleCount()), 0);
  rcMarkWalkableTriangles(ctx, cfg.walkableSlopeAngle, soup.vertices.data(), soup.vertexCount(),
                          soup.triangles.data(), soup.triangleCount(), areas.data());
  if (!rcRasterizeTriangles(ctx, soup.vertices.data(), soup.vertexCount(), soup.triangles.data(),
                            areas.data(), soup.triangleCount(), *r.solid, cfg.walkableClimb)) {
    error = "rasterising failed";
    return false;
  }
  // Must come before the ledge filter, whose result it would otherwise override. It lets the agent
  // step onto low obstacles such as kerbs; the next two remove ledges and spots without headroom.
  rcFilterLowHangingWalkableObstacles(ctx, cfg.walkableClimb, *r.solid);
  rcFilterLedgeSpans(ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(ctx, cfg.walkableHeight, *r.solid);
  r.compact = rcAllocCompactHeightfield();
  if (!rcBuildCompactHeightfield(ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid,
                                 *r.compact) ||
      !rcErodeWalkableArea(ctx, cfg.walkableRadius, *r.compact) ||
      !rcBuildDistanceField(ctx, *r.compact) ||
      !rcBuildRegions(ctx, *r.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "building regions failed";
    return false;
  }
  r.contours = rcAllocContourSet();
  r.poly = rcAllocPolyMesh();
  r.detail = rcAllocPolyMeshDetail();
  if (!rcBuildContours(ctx, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours) ||
      !rcBuildPolyMesh(ctx, *r.contours, cfg.maxVertsPerPoly, *r.poly) ||
      !rcBuildPolyMeshDetail(ctx, *r.poly, *r.compact, cfg.detailSampleDist,
                             cfg.detailSampleMaxError, *r.detail)) {
    error = "building polygons failed";
    return false;
  }
  return true;
}

}  // namespace

// Query buffers allocated once per mesh, so a query needs none of its own. FindPath uses the first
// two, MoveAlong the third.
struct NavMesh::Scratch {
  dtPolyRef polys[kMaxPathPolys];
  float straight[kMaxPathPolys * 3];
  dtPolyRef visited[kMaxVisited];
};

NavMesh::~NavMesh() {
  // The query refers to the mesh, so it goes first.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::Build(const TriangleSoup& soup, const NavBuildSettings& settings,
                                        std::string& error) {
  if (soup.triangleCount() == 0) {
    error = "no static colliders";
    return nullptr;
  }
  const rcConfig cfg = MakeConfig(settings, soup);
  RecastParts r;
  if (!RunRecast(soup, cfg, r, error)) return nullptr;
  if (r.poly->npolys == 0) {
    error = "no walkable surface";
    return nullptr;
  }
  // Polygons store vertex indices in 16 bits with 0xffff reserved as "none", so 65534 vertices is
  // the most that fits.
  if (r.poly->nverts >= 0xffff) {
    error = "the level is too large for one navmesh tile";
    return nullptr;
  }
  // Every polygon walkable by the default filter: without flags nothing could be found.
  for (int i = 0; i < r.poly->npolys; ++i) {
    // The flag is taken from the area before the next line resets that area to 0.
    r.poly->flags[i] = r.poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    if (r.poly->areas[i] == RC_WALKABLE_AREA) r.poly->areas[i] = 0;
  }
  // These fields point into `r`; dtCreateNavMeshData copies what they refer to into `data`, so the
  // mesh outlives the Recast objects. The agent sizes here are metres, not the cell counts in cfg.
  dtNavMeshCreateParams p{};
  p.verts = r.poly->verts;
  p.vertCount = r.poly->nverts;
  p.polys = r.poly->polys;
  p.polyAreas = r.poly->areas;
  p.polyFlags = r.poly->flags;
  p.polyCount = r.poly->npolys;
  p.nvp = r.poly->nvp;
  p.detailMeshes = r.detail->meshes;
  p.detailVerts = r.detail->verts;
  p.detailVertsCount = r.detail->nverts;
  p.detailTris = r.detail->tris;
  p.detailTriCount = r.detail->ntris;
  p.walkableHeight = settings.agentHeight;
  p.walkableRadius = settings.agentRadius;
  p.walkableClimb = settings.agentClimb;
  rcVcopy(p.bmin, r.poly->bmin);
  rcVcopy(p.bmax, r.poly->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) {
    error = "creating the Detour data failed";
    return nullptr;
  }
  std::unique_ptr<NavMesh> nav(new NavMesh());
  nav->settings_ = settings;
  nav->polygon_count_ = r.poly->npolys;
  nav->mesh_ = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh owns `data` once init succeeds; after a failure it is still
  // ours to free.
  if (dtStatusFailed(nav->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "initialising the navmesh failed";
    return nullptr;
  }
  nav->query_ = dtAllocNavMeshQuery();
  if (dtStatusFailed(nav->query_->init(nav->mesh_, kMaxSearchNodes))) {
    error = "initialising the path query failed";
    return nullptr;
  }
  nav->filter_ = std::make_unique<dtQueryFilter>();
  nav->filter_->setIncludeFlags(kWalkFlag);
  nav->scratch_ = std::make_unique<Scratch>();
  return nav;
}

// Half extents of the snapping box: a radius of 0.5 and a height of 2 search 2 metres each way on
// every axis.
Vec3 NavMesh::snapExtents() const {
  return {settings_.agentRadius * 4, settings_.agentHeight, settings_.agentRadius * 4};
}

// Recast's polygon and detail heights sit one cell above the voxel tops. Points handed out are
// lowered by that cell so they agree with the surface (flat floors exactly; elsewhere within one
// cell height above it).

bool NavMesh::FindNearest(Vec3 p, Vec3 extents, Vec3& point, uint64_t& poly) const {
  const float center[3] = {p.x, p.y, p.z};
  const float half[3] = {extents.x, extents.y, extents.z};
  float nearest[3];
  dtPolyRef ref = 0;
  // An empty search box still counts as success in Detour, with a zero reference, so both are
  // checked.
  if (dtStatusFailed(query_->findNearestPoly(center, half, filter_.get(), &ref, nearest)) ||
      ref == 0) {
    return false;
  }
  point = {nearest[0], nearest[1] - settings_.cellHeight, nearest[2]};
  poly = ref;
  return true;
}

PathStatus NavMesh::FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
  corners.clear();
  Vec3 start, end;
  uint64_t start_ref = 0;
  uint64_t end_ref = 0;
  if (!FindNearest(from, snapExtents(), start, start_ref) ||
      !FindNearest(to, snapExtents(), end, end_ref)) {
    return PathStatus::Failed;
  }
  const float s[3] = {start.x, start.y, start.z};
  float e[3] = {end.x, end.y, end.z};
  Scratch& m = *scratch_;
  int count = 0;
  query_->findPath(static_cast<dtPolyRef>(start_ref), static_cast<dtPolyRef>(end_ref), s, e,
                   filter_.get(), m.polys, &count, kMaxPathPolys);
  if (count == 0) return PathStatus::Failed;
  // For an unreachable target Detour returns the corridor to the polygon it found closest, so
  // comparing the last polygon with the target's tells the cases apart.
  const bool complete = m.polys[count - 1] == static_cast<dtPolyRef>(end_ref);
  if (!complete) {
    // Unreachable target: head for the point of the last polygon nearest to it.
    query_->closestPointOnPoly(m.polys[count - 1], e, e, nullptr);
  }
  int straight_count = 0;
  query_->findStraightPath(s, e, m.polys, count, m.straight, nullptr, nullptr, &straight_count,
                           kMaxPathPolys);
  // Starts at 1 because point 0 is the start itself. For a complete path of start, A, B, end, A
  // and B are lowered by one cell and the end is not, since FindNearest already lowered it.
  for (int i = 1; i < straight_count; ++i) {
    // Inner corners are polygon vertices, lifted like the detail heights; the last is `e`.
    const float lift = i + 1 < straight_count ? settings_.cellHeight : 0;
    corners.push_back({m.straight[i * 3], m.straight[i * 3 + 1] - lift, m.straight[i * 3 + 2]});
  }
  // When both ends snap to the same point the straight path can collapse to that one point; this
  // still gives the caller a corner to head for.
  if (corners.empty()) corners.push_back(end);
  return complete ? PathStatus::Complete : PathStatus::Partial;
}

// Slides from `from` towards `to` over the surface, stopping at mesh borders. `poly` must be the
// polygon holding `from`; it is updated for the next call, or left unchanged when the query fails
// and `to` is returned as given.
Vec3 NavMesh::MoveAlong(uint64_t& poly, Vec3 from, Vec3 to) const {
  const float s[3] = {from.x, from.y, from.z};
  const float e[3] = {to.x, to.y, to.z};
  float result[3];
  int visited = 0;
  Scratch& m = *scratch_;
  if (dtStatusFailed(query_->moveAlongSurface(static_cast<dtPolyRef>(poly), s, e, filter_.get(),
                                              result, m.visited, &visited, kMaxVisited)) ||
      visited == 0) {
    return to;
  }
  poly = m.visited[visited - 1];
  // moveAlongSurface does not fit the height to the detail mesh, so it is looked up separately; if
  // that fails the height from the move is kept.
  float height = result[1];
  if (dtStatusSucceed(query_->getPolyHeight(m.visited[visited - 1], result, &height))) {
    result[1] = height;
  }
  return {result[0], result[1] - settings_.cellHeight, result[2]};
}

}  // namespace hg
