#include "core/physics/character_body.h"

#include "core/physics/physics_world.h"
#include "core/scene/engine.h"

namespace hg {

uint8_t CharacterBody::Move(Vec3 delta) {
  PhysicsWorld* world = engine().findSystem<PhysicsWorld>();
  if (world == nullptr || !isLive()) {
    // A switched-off body does not move, as a wall that is not there cannot stop it either.
    last_motion_ = {};
    flags_ = kCollidedNone;
    return flags_;
  }
  flags_ = world->MoveCharacter(*this, delta, grounded_, last_motion_);
  return flags_;
}

}  // namespace hg
