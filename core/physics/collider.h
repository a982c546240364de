#pragma once
// Colliding shapes on scene objects: the Collider base and its box, sphere and capsule
// kinds. A collider takes part in physics while it is enabled on an active object.

#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

class RigidBody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderProxy;
}

enum class ShapeKind { Box, Sphere, Capsule };

/// A shape in the collider's own axes, before the object's scale is applied.
struct ColliderShape {
  ShapeKind kind = ShapeKind::Box;
  /// Full extents of a box.
  Vec3 size{1, 1, 1};
  /// Sphere or capsule radius.
  float radius = 0.5f;
  /// Capsule height, end to end, along the y axis.
  float height = 2;
  bool operator==(const ColliderShape&) const = default;
};

/// The shape scaled into world units (a capsule's radius takes the larger of the x and z scales,
/// a sphere's the largest of the three), with its world pose.
struct WorldShape {
  ColliderShape shape;
  Vec3 position{};
  Quat rotation{};
};

/// Base of every collider kind. Contacts go to the components of the collider's own object and,
/// when the collider belongs to a rigid body on an ancestor, to those of the body's object too.
/// Switching a collider off, deactivating or destroying its object while it touches a trigger
/// delivers the leave contact to both sides (a side whose object is being destroyed is skipped).
class Collider : public GameComponent {
 public:
  /// A trigger reports enter and leave contacts and does not block anything.
  bool isVolume = false;
  /// Offset of the shape's centre, in the object's own axes (scaled with the object).
  Vec3 center{};

  /// The shape in local axes; each kind supplies its own.
  virtual ColliderShape shape() const = 0;
  /// World-space shape and pose from the object's current transform.
  WorldShape worldShape() const;
  /// The enabled rigid body on this object or the nearest ancestor that moves this collider, or
  /// null for a static collider.
  RigidBody* body() const;
  /// The object that receives contacts and counts as "hit": the rigid body's object when there is
  /// one, else this collider's object.
  SceneObject& hitObject() const;
  /// True when this collider can move on its own (it has a rigid body or is a character body);
  /// pairs of two colliders that cannot move never report contacts.
  virtual bool movesOnItsOwn() const { return body() != nullptr; }
  /// True for a CharacterBody (a plain flag: ray casts ask it per candidate).
  bool isCharacterBody() const { return character_body_; }

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  bool character_body_ = false;

 private:
  friend class PhysicsWorld;
  physics_detail::ColliderProxy* proxy_ = nullptr;  // owned by the world while registered
};

/// An axis-aligned box in the object's axes.
class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  ColliderShape shape() const override { return {ShapeKind::Box, size, 0, 0}; }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape shape() const override { return {ShapeKind::Sphere, {}, radius, 0}; }
};

/// A capsule along the object's y axis; `height` is end to end (at least twice the radius).
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  ColliderShape shape() const override { return {ShapeKind::Capsule, {}, radius, height}; }
};

}  // namespace hg
