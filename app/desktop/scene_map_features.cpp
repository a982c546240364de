/*
 * Collects what a top-down map shows from a loaded engine: collider footprints, doors, pickups,
 * creatures with their patrol routes, loot, the start and the walkable ground. Each gathering step
 * appends to one shared result and, for what it adds, widens the common bounds and raises the
 * layer's count. The navmesh step only reads the bounds, as its sampling grid is laid over them.
 * The result holds plain positions and labels, so it can be used after the engine is gone.
 */
#include "app/desktop/scene_map_features.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "actors/dino_patrol.h"
#include "actors/enemy_follow.h"
#include "actors/follow_target_ai.h"
#include "core/nav/nav_agent.h"
#include "core/nav/navigation_system.h"
#include "core/physics/character_body.h"
#include "core/physics/collider.h"
#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"
#include "doors/door_controller.h"
#include "locks/card_in_scene_handler.h"
#include "locks/pin_in_scene_handler.h"
#include "locks/pin_note.h"
#include "loot/loot_generator.h"
#include "loot/loot_object.h"

namespace hg {
namespace {

// Solid colliders lower than this read as floor (slabs, rugs, steps) rather than wall; so do
// slabs at least this many times as wide as they are thick (a thick floor).
constexpr float kFloorHeight = 0.6f;
constexpr float kSlabRatio = 3;

// A wall 3 m high and 0.2 m thick fails both tests, since 0.2 is less than 9. A slab 1 m thick and
// 10 x 4 m wide passes the second, since its narrow side of 4 is at least 3.
bool IsFloor(float height, Vec2 half) {
  return height < kFloorHeight || 2 * std::min(half.x, half.y) >= kSlabRatio * height;
}

// The player's own colliders are its marker, not a wall.
bool OnPlayer(const GameComponent& c) {
  return c.transform().root().sceneObject().HasTag("Player");
}

// From here on the y of a flat point is the world's z.
Vec2 Flat(Vec3 p) {
  return {p.x, p.z};
}

// The bounds only ever widen; r pads the point on all four sides.
void Grow(SceneMapFeatures& map, Vec2 p, float r = 0) {
  map.min = {std::min(map.min.x, p.x - r), std::min(map.min.y, p.y - r)};
  map.max = {std::max(map.max.x, p.x + r), std::max(map.max.y, p.y + r)};
}

void Count(SceneMapFeatures& map, MapLayer layer) {
  ++map.counts[static_cast<size_t>(layer)];
}

// The half metre of padding keeps a lone marker from sitting exactly on the edge of the bounds.
void AddMarker(SceneMapFeatures& map, MapLayer layer, Vec3 at, std::string label = {}) {
  map.markers.push_back({layer, Flat(at), std::move(label)});
  Grow(map, Flat(at), 0.5f);
  Count(map, layer);
}

void AddColliders(Engine& engine, SceneMapFeatures& map) {
  for (const Collider* c : engine.FindAll<Collider>()) {
    if (!c->isLive() || dynamic_cast<const CharacterBody*>(c) != nullptr || OnPlayer(*c)) continue;
    const WorldShape w = c->worldShape();
    MapArea a;
    a.centre = Flat(w.position);
    // Only the turn about the vertical axis is kept, so a tilted box is drawn as if it lay level.
    a.yaw = w.rotation.euler().y;
    float height = 0;
    if (w.shape.kind == ShapeKind::Box) {
      // The shape stores full sizes while the map area wants half of them.
      a.half = {w.shape.size.x / 2, w.shape.size.z / 2};
      height = w.shape.size.y;
    } else {
      a.round = true;
      a.half = {w.shape.radius, w.shape.radius};
      // A sphere is as tall as its diameter; the other round shapes carry a height of their own.
      height = w.shape.kind == ShapeKind::Sphere ? 2 * w.shape.radius : w.shape.height;
    }
    // The volume test comes first, so a low or flat trigger is not taken for floor.
    a.layer = c->isVolume               ? MapLayer::Trigger
              : IsFloor(height, a.half) ? MapLayer::Floor
                                        : MapLayer::Wall;
    map.areas.push_back(a);
    Grow(map, a.centre, std::max(a.half.x, a.half.y));
    Count(map, a.layer);
  }
}

// Cells of `cell` metres whose centre lies on the mesh; a run of them along x is one strip.
void AddNavMesh(Engine& engine, float cell, SceneMapFeatures& map) {
  NavigationSystem& nav = engine.system<NavigationSystem>();
  // The mesh is built on demand. If that fails the layer stays empty with a count of 0, and the
  // rest of the map is unaffected.
  if (nav.navMesh() == nullptr && !nav.BuildNavMesh()) return;
  const NavMesh& mesh = *nav.navMesh();
  // Without bounds there is no grid to lay, and a cell size of zero would divide by zero below.
  if (map.empty() || cell <= 0) return;
  // The search box is one cell wide but reaches 1000 up and down, so ground at very different
  // heights is found from y = 0.
  const Vec3 extents{cell / 2, 1000, cell / 2};
  const int cols = static_cast<int>(std::ceil((map.max.x - map.min.x) / cell));
  const int rows = static_cast<int>(std::ceil((map.max.y - map.min.y) / cell));
  for (int r = 0; r < rows; ++r) {
    const float z = map.min.y + (static_cast<float>(r) + 0.5f) * cell;
    int run_start = -1;
    // One column past the end is visited and counts as off, which closes a run that reaches the
    // edge. With 4 columns and cells 1 to 3 on the mesh, the run starts at 1 and closes at 4 as
    // one strip three cells wide.
    for (int col = 0; col <= cols; ++col) {
      bool on = false;
      if (col < cols) {
        const float x = map.min.x + (static_cast<float>(col) + 0.5f) * cell;
        Vec3 point;
        uint64_t poly = 0;
        // The nearest point may lie beside the cell's centre when the centre is just off the mesh.
        // Only a match within 1% of the cell, 2.5 mm for a 0.25 m cell, counts as on it.
        on = mesh.FindNearest({x, 0, z}, extents, point, poly) &&
             std::abs(point.x - x) < cell * 0.01f && std::abs(point.z - z) < cell * 0.01f;
      }
      if (on && run_start < 0) run_start = col;
      if (!on && run_start >= 0) {
        MapArea a;
        a.layer = MapLayer::NavMesh;
        const float x0 = map.min.x + static_cast<float>(run_start) * cell;
        const float x1 = map.min.x + static_cast<float>(col) * cell;
        a.centre = {(x0 + x1) / 2, z};
        a.half = {(x1 - x0) / 2, cell / 2};
        map.areas.push_back(a);
        run_start = -1;
      }
    }
  }
  // Counted once for the whole mesh, not per strip.
  Count(map, MapLayer::NavMesh);
}

// A type that is not registered as an enum is shown by its number.
std::string EnumName(std::type_index type, int value) {
  const EnumKind* e = TypeRegistry::Global().FindEnum(type);
  return e == nullptr ? std::to_string(value) : e->NameOf(value);
}

void AddDoors(Engine& engine, SceneMapFeatures& map) {
  for (const DoorMain* d : engine.FindAll<DoorMain>()) {
    std::string label = EnumName(typeid(DOOR_CLOSE_TYPE), static_cast<int>(d->closing_type));
    const bool locked = d->locked == LOCKED_STATUS::LOCKED;
    if (locked) label += ", locked";
    AddMarker(map, locked ? MapLayer::DoorLocked : MapLayer::DoorOpen, d->transform().position(),
              label);
  }
}

// A card counts as a save point when its pickup event is wired to a component of the save
// manager's kind. Calls whose target is gone or has no kind are passed over.
bool SavesOnPickup(const CardInSceneHandler& h) {
  for (const WiredCall& call : h.OnPickup.WiredCalls()) {
    const GameComponent* target = call.component.get();
    if (target != nullptr && target->kind() != nullptr && target->kind()->IsA("SaveLoadManager")) {
      return true;
    }
  }
  return false;
}

void AddPickups(Engine& engine, SceneMapFeatures& map) {
  for (const CardInSceneHandler* h : engine.FindAll<CardInSceneHandler>()) {
    AddMarker(map, SavesOnPickup(*h) ? MapLayer::SavePoint : MapLayer::KeyCard,
              h->transform().position());
  }
  for (const PINNote* n : engine.FindAll<PINNote>()) {
    AddMarker(map, MapLayer::Note, n->transform().position());
  }
  // The keypad's use point in the scene (the pad itself is an on-screen panel).
  for (const PinInSceneHandler* p : engine.FindAll<PinInSceneHandler>()) {
    AddMarker(map, MapLayer::Keypad, p->transform().position());
  }
}

void AddRoute(const std::vector<Ref<SceneObject>>& points, SceneMapFeatures& map) {
  std::vector<Vec2> at;
  for (const Ref<SceneObject>& p : points) {
    // Waypoints whose object is gone are dropped, and the route closes over the ones that remain.
    if (const SceneObject* o = p.get()) at.push_back(Flat(o->transform().position()));
  }
  if (at.empty()) return;
  // The count is of routes, not of waypoints.
  Count(map, MapLayer::Waypoint);
  // The patrol wraps from the last waypoint to the first.
  for (size_t i = 0; i < at.size(); ++i) {
    // The remainder joins the last point to the first: three points give the legs 0-1, 1-2 and
    // 2-0.
    map.lines.push_back({MapLayer::Waypoint, at[i], at[(i + 1) % at.size()]});
    Grow(map, at[i], 0.5f);
  }
}

void AddCreatures(Engine& engine, SceneMapFeatures& map) {
  // One object can carry several of the components searched below; remembering it here gives it a
  // single marker and a single count.
  std::set<const SceneObject*> marked;
  const auto mark = [&](const GameComponent& c, const std::string& label) {
    const SceneObject* o = &c.sceneObject();
    if (!marked.insert(o).second) return;
    AddMarker(map, MapLayer::Creature, c.transform().position(), label);
  };
  for (const DinoPatrol* d : engine.FindAll<DinoPatrol>()) {
    mark(*d, "");
    // Added outside the marking step, so a second patrol component on the same object still gets
    // its route drawn.
    AddRoute(d->points, map);
  }
  for (const enemyfollow* e : engine.FindAll<enemyfollow>()) mark(*e, "");
  for (const FollowTargetAI* f : engine.FindAll<FollowTargetAI>()) mark(*f, "");
  for (const NavAgent* a : engine.FindAll<NavAgent>()) mark(*a, "");
}

void AddLoot(Engine& engine, SceneMapFeatures& map) {
  for (const LootGenerator* g : engine.FindAll<LootGenerator>()) {
    const SceneObject* mounts = g->mountPoints.get();
    if (mounts == nullptr) continue;
    // A mount object without children is itself the loot spot; otherwise each child is one and the
    // parent gets no marker.
    if (mounts->transform().childCount() == 0) {
      AddMarker(map, MapLayer::Loot, mounts->transform().position());
    }
    for (const Transform* child : mounts->transform().children()) {
      AddMarker(map, MapLayer::Loot, child->position());
    }
  }
  for (const LootObject* l : engine.FindAll<LootObject>()) {
    AddMarker(map, MapLayer::Loot, l->transform().position());
  }
}

void AddStart(Engine& engine, SceneMapFeatures& map) {
  SceneObject* player = engine.FindByTag("Player");
  if (player == nullptr) return;
  // The tag may sit on a child object, so the marker goes to the top of its hierarchy.
  const Transform& root = player->transform().root();
  AddMarker(map, MapLayer::Start, root.position(), "Start");
}

}  // namespace

const MapLayerStyle& StyleOf(MapLayer layer) {
  // Rows are looked up by the layer's number and must follow the order of MapLayer. The assertion
  // below checks only how many there are, so a swapped pair would go unnoticed. MapLayer::Count
  // itself has no row and must not be passed.
  static const MapLayerStyle kStyles[] = {
      {"Floor", Rgba(0.62f, 0.62f, 0.60f, 1)},
      {"Wall or collider", Rgba(0.20f, 0.20f, 0.24f, 1)},
      {"Navmesh", Rgba(0.45f, 0.72f, 0.50f, 1)},
      {"Trigger", Rgba(0.95f, 0.88f, 0.45f, 1)},
      {"Door, unlocked", Rgba(0.15f, 0.45f, 1.00f, 1)},
      {"Door, locked", Rgba(0.95f, 0.10f, 0.10f, 1)},
      {"Key card", Rgba(1.00f, 0.50f, 0.00f, 1)},
      {"Note", Rgba(0.55f, 0.30f, 0.10f, 1)},
      {"Keypad", Rgba(0.70f, 0.20f, 0.90f, 1)},
      {"Save point", Rgba(0.00f, 0.85f, 0.90f, 1)},
      {"Creature", Rgba(0.45f, 0.00f, 0.05f, 1)},
      {"Patrol route", Rgba(1.00f, 0.40f, 0.70f, 1)},
      {"Loot", Rgba(0.80f, 0.70f, 0.00f, 1)},
      {"Start", Rgba(0.00f, 1.00f, 0.25f, 1)},
  };
  static_assert(std::size(kStyles) == static_cast<size_t>(MapLayer::Count));
  return kStyles[static_cast<size_t>(layer)];
}

SceneMapFeatures GatherSceneMap(Engine& engine, float nav_cell) {
  SceneMapFeatures map;
  AddColliders(engine, map);
  AddDoors(engine, map);
  AddPickups(engine, map);
  AddCreatures(engine, map);
  AddLoot(engine, map);
  AddStart(engine, map);
  // Last: it samples the bounds the rest found.
  AddNavMesh(engine, nav_cell, map);
  return map;
}

}  // namespace hg
