#pragma once
// What the map of a scene shows, gathered from the scene as loaded: plain data in world
// coordinates, with no drawing in it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/math/vec.h"

namespace hg {

class Engine;

/// The map's legend, in the order it lists them.
enum class MapLayer : uint8_t {
  Floor,       ///< flat solid colliders (under 0.6 m tall, or three times as wide as thick)
  Wall,        ///< every other solid collider but the player's own
  NavMesh,     ///< where navigation agents can walk
  Trigger,     ///< trigger volumes
  DoorOpen,    ///< a door that is unlocked
  DoorLocked,  ///< a door that is locked
  KeyCard,     ///< a card's pick-up point
  Note,        ///< a PIN note
  Keypad,      ///< a keypad's use point
  SavePoint,   ///< a pick-up point whose pick-up saves the level
  Creature,    ///< a creature (patrol, chase or follow) or another navigation agent
  Waypoint,    ///< a creature's patrol route
  Loot,        ///< a loot mount point or placed loot
  Start,       ///< the player's starting place
  Count
};

struct MapLayerStyle {
  const char* legend;
  /// The colour on the map and in the legend (sRGB).
  Rgba colour;
};
/// Legend text and colour of each layer.
const MapLayerStyle& StyleOf(MapLayer layer);

/// A footprint seen from above: a rectangle (centre, half sizes along the rotated axes,
/// rotation about the vertical in degrees) or, when `round`, a disc of radius `half.x`.
struct MapArea {
  MapLayer layer = MapLayer::Floor;
  Vec2 centre;  // world x, z
  Vec2 half;
  float yaw = 0;
  bool round = false;
};

/// A thing marked with a square of the layer's colour, with an optional label beside it.
struct MapMarker {
  MapLayer layer = MapLayer::Start;
  Vec2 at;  // world x, z
  std::string label;
};

/// A line from `from` to `to` (a patrol route's leg).
struct MapLine {
  MapLayer layer = MapLayer::Waypoint;
  Vec2 from, to;
};

struct SceneMapFeatures {
  std::vector<MapArea> areas;
  std::vector<MapMarker> markers;
  std::vector<MapLine> lines;
  /// World x, z bounds of everything above (min, max); empty when `min` > `max`.
  Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
  bool empty() const { return min.x > max.x; }
  /// How many things of each layer were found.
  std::array<int, static_cast<size_t>(MapLayer::Count)> counts{};
};

/// Gathers the map of the scene loaded in `engine`, active objects only: solid colliders as
/// floors and walls, trigger volumes, the navmesh sampled every `nav_cell` metres (cells in a row
/// merged), doors with their closing type and lock as label, key cards, notes, keypads and save
/// points, creatures with their patrol routes, loot mount points and placed loot, and the start
/// (the object tagged "Player", labelled with its facing).
SceneMapFeatures GatherSceneMap(Engine& engine, float nav_cell);

}  // namespace hg
