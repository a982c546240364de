#pragma once
// A walking body for players and actors: an upright kinematic capsule moved by Move(), which
// slides along walls, climbs small steps and reports whether it stands on the ground. Gravity is
// the user's business: pass a downward part in the delta.

#include <cstdint>

#include "core/physics/collider.h"

namespace hg {

/// Which sides were blocked during the last Move (bit flags).
enum CollisionFlags : uint8_t {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,
};

/// Collides with every non-trigger collider, static or dynamic; dynamic bodies it walks into are
/// pushed by the simulation. Triggers see it as a moving collider. Scale does not affect it.
class CharacterBody : public Collider {
 public:
  CharacterBody() { character_body_ = true; }
  float radius = 0.5f;
  /// End to end, at least twice the radius.
  float height = 2;
  /// Steepest walkable slope, degrees; steeper surfaces block like walls.
  float slopeLimit = 45;
  /// Tallest ledge walked onto without jumping, metres.
  float stepOffset = 0.3f;

  ColliderShape shape() const override { return {ShapeKind::Capsule, {}, radius, height}; }
  bool movesOnItsOwn() const override { return true; }

  /// Moves by `delta` (world units) as far as the scene allows, sliding along what it hits, and
  /// writes the object's position. Returns the CollisionFlags of this move. Static colliders
  /// count where their transforms are at the call, so a door a script moved earlier (this frame
  /// or the last, physics step or not) blocks or lets through where it is drawn.
  uint8_t Move(Vec3 delta);
  /// The last Move ended on a walkable surface.
  bool isGrounded() const { return grounded_; }
  uint8_t collisionFlags() const { return flags_; }
  /// Displacement actually made by the last Move.
  Vec3 lastMotion() const { return last_motion_; }

 private:
  bool grounded_ = false;
  uint8_t flags_ = kCollidedNone;
  Vec3 last_motion_{};
};

}  // namespace hg
