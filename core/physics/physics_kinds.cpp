/*
 * Describes the physics components to the type registry by name, tying each field name to a member
 * pointer so that values can be reached without knowing the C++ type.
 */
#include "core/physics/physics_kinds.h"

#include "core/physics/character_body.h"
#include "core/physics/collider.h"
#include "core/physics/rigid_body.h"
#include "core/reflect/type_registry.h"

namespace hg {

void RegisterPhysicsKinds(TypeRegistry& r) {
  // The numbers are written out by hand, so they have to stay in step with the PushKind
  // enumerators.
  r.Enum<PushKind>("PushKind",
                   {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}});
  // Registered ahead of the kinds that name it as their base, and abstract because it has no shape
  // of its own.
  r.Component<Collider>("Collider")
      .Doc("Base of every collider kind.")
      .Abstract()
      .Field("isVolume", &Collider::isVolume)
      .Field("center", &Collider::center);
  r.Component<BoxCollider>("BoxCollider")
      .Doc("An axis-aligned box in the object's axes.")
      .Base<Collider>()
      .Field("size", &BoxCollider::size);
  r.Component<SphereCollider>("SphereCollider")
      .Doc("Colliding shapes on scene objects.")
      .Base<Collider>()
      .Field("radius", &SphereCollider::radius);
  r.Component<CapsuleCollider>("CapsuleCollider")
      .Doc("A capsule along the object's y axis.")
      .Base<Collider>()
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height);
  // Although isVolume comes with the base, PhysicsWorld never treats a character body as a
  // trigger.
  r.Component<CharacterBody>("CharacterBody")
      .Doc("A walking body for players and actors.")
      .Base<Collider>()
      .Field("radius", &CharacterBody::radius)
      .Field("height", &CharacterBody::height)
      .Field("slopeLimit", &CharacterBody::slopeLimit)
      .Field("stepOffset", &CharacterBody::stepOffset);
  // Has no collider base: its shape is built from the colliders bound to it. Velocity goes through
  // a getter and setter, unlike the plain members above it.
  r.Component<RigidBody>("RigidBody")
      .Doc("A body that the physics simulation moves.")
      .Field("mass", &RigidBody::mass)
      .Field("drag", &RigidBody::drag)
      .Field("angularDrag", &RigidBody::angularDrag)
      .Field("useGravity", &RigidBody::useGravity)
      .Field("isKinematic", &RigidBody::isKinematic)
      .Field("freezeRotation", &RigidBody::freezeRotation)
      .Property("velocity", &RigidBody::velocity, &RigidBody::set_velocity);
}

}  // namespace hg
