/*
 * Forwards static calls to the PhysicsWorld of the current engine, looked up anew on each call, so
 * no state is held here.
 */
#include "core/physics/physics.h"

#include "core/scene/engine.h"

namespace hg {

PhysicsWorld& Physics::world() {
  return Engine::Current().system<PhysicsWorld>();
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask,
                      RayHit& hit) {
  return world().Raycast(origin, direction, max_distance, layer_mask, hit);
}

// Differs from the overload above only in argument order, which lets distance and mask have
// defaults.
bool Physics::Raycast(Vec3 origin, Vec3 direction, RayHit& hit, float max_distance,
                      uint32_t layer_mask) {
  return world().Raycast(origin, direction, max_distance, layer_mask, hit);
}

bool Physics::queriesHitTriggers() {
  return world().queriesHitTriggers();
}

void Physics::set_queriesHitTriggers(bool on) {
  world().set_queriesHitTriggers(on);
}

}  // namespace hg
