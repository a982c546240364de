#pragma once
// Internal to core/physics: exact ray entry into the primitive shapes our colliders use. Bullet
// answers rays on convex shapes with a general convex cast (an iterative closest-point search);
// for a box, a sphere or a capsule a closed-form test gives the same hit for a fraction of it.

#include <btBulletCollisionCommon.h>

namespace hg::physics_detail {

/// Where a ray first enters a shape. `distance` runs along the unit direction; `normal` is the
/// outward unit normal at the entry, in the frame the ray was given in.
struct RayEntry {
  btScalar distance = 0;
  btVector3 normal{0, 0, 0};
};

/// The tests below work in the shape's own frame and take a unit `dir`. A ray that starts inside
/// the shape misses it, as Bullet's convex casts do; one that starts on its surface hits at 0.
bool RayEntersBox(const btVector3& origin, const btVector3& dir, const btVector3& half_extents,
                  RayEntry& entry);
bool RayEntersSphere(const btVector3& origin, const btVector3& dir, btScalar radius,
                     RayEntry& entry);
/// A capsule along its y axis: `half_height` from the centre to each end sphere's centre.
bool RayEntersCapsule(const btVector3& origin, const btVector3& dir, btScalar radius,
                      btScalar half_height, RayEntry& entry);

/// Whether `shape` has an exact test (a box, sphere or y-axis capsule without local scaling).
bool HasExactRayTest(const btCollisionShape& shape);
/// The exact test of `shape` placed at `pose` for a world-space ray; the entry comes back in
/// world space. Only for shapes with HasExactRayTest.
bool RayEntersShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                    const btVector3& dir, RayEntry& entry);

}  // namespace hg::physics_detail
