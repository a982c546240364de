#pragma once
// One-line access to the running engine's physics for game code:
//   RayHit hit;
//   if (Physics::Raycast(pos, fwd, check_distance, what_to_hit, hit)) Use(*hit.sceneObject);

#include <cstdint>
#include <limits>

#include "core/physics/contact.h"
#include "core/physics/physics_world.h"

namespace hg {

class Physics {
 public:
  /// The physics service of Engine::Current() (created on first use).
  static PhysicsWorld& world();
  /// Nearest hit within `max_distance` on the layers of `layer_mask` (bit n = layer n; 0 hits
  /// nothing). Triggers count as the global setting says.
  static bool Raycast(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask,
                      RayHit& hit);
  static bool Raycast(Vec3 origin, Vec3 direction, RayHit& hit,
                      float max_distance = std::numeric_limits<float>::infinity(),
                      uint32_t layer_mask = kAllLayers);
  /// Whether ray casts count trigger colliders as hits (default true).
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool on);
};

}  // namespace hg
