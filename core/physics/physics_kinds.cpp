#include "core/physics/physics_kinds.h"

#include "core/physics/character_body.h"
#include "core/physics/collider.h"
#include "core/physics/rigidbody.h"
#include "core/reflect/type_registry.h"

namespace hg {

void RegisterPhysicsKinds(TypeRegistry& r) {
  r.Enum<ForceMode>("ForceMode",
                    {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}});
  r.Component<Collider>("Collider")
      .Abstract()
      .Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center);
  r.Component<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
  r.Component<SphereCollider>("SphereCollider")
      .Base<Collider>()
      .Field("radius", &SphereCollider::radius);
  r.Component<CapsuleCollider>("CapsuleCollider")
      .Base<Collider>()
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height);
  r.Component<CharacterBody>("CharacterBody")
      .Base<Collider>()
      .Field("radius", &CharacterBody::radius)
      .Field("height", &CharacterBody::height)
      .Field("slopeLimit", &CharacterBody::slopeLimit)
      .Field("stepOffset", &CharacterBody::stepOffset);
  r.Component<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("freezeRotation", &Rigidbody::freezeRotation)
      .Property("velocity", &Rigidbody::velocity, &Rigidbody::set_velocity);
}

}  // namespace hg
