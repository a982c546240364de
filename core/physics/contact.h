#pragma once
// What the physics layer reports: a collision contact and a ray-cast hit.

#include "core/math/vec.h"

namespace hg {

class Collider;
class RigidBody;
class SceneObject;

/// A collision that began, as seen from the receiving side: `collider` is the other side's
/// collider, `body` its rigid body (null for a static collider or a character body).
struct Contact {
  Collider* collider = nullptr;
  RigidBody* body = nullptr;
  /// World-space contact point and the normal pointing from the other side towards the receiver.
  Vec3 point{};
  Vec3 normal{};
  /// The other side's object: its rigid body's object when it has one, else the collider's.
  SceneObject* sceneObject() const;
};

/// The nearest hit of a ray cast. Pointers are valid for the current frame only.
struct RayHit {
  Collider* collider = nullptr;
  /// The collider's rigid body, or null.
  RigidBody* body = nullptr;
  Vec3 point{};
  /// Unit surface normal at the hit, facing the ray.
  Vec3 normal{};
  /// From the ray's origin to the hit, world units.
  float distance = 0;
  /// The hit object: the rigid body's object when there is one, else the collider's.
  SceneObject* sceneObject = nullptr;
};

/// A ray: origin and unit direction, world space.
struct Ray {
  Vec3 origin{};
  Vec3 direction{0, 0, 1};
};

}  // namespace hg
