#include "core/physics/rigidbody.h"

#include "core/physics/physics_world.h"
#include "core/scene/engine.h"

namespace hg {

Vec3 Rigidbody::velocity() const {
  if (proxy_ == nullptr) return velocity_;
  return engine().system<PhysicsWorld>().BodyVelocity(*this, false);
}

void Rigidbody::set_velocity(Vec3 v) {
  velocity_ = v;
  if (proxy_ != nullptr) engine().system<PhysicsWorld>().SetBodyVelocity(*this, v, false);
}

Vec3 Rigidbody::angularVelocity() const {
  if (proxy_ == nullptr) return angular_velocity_;
  return engine().system<PhysicsWorld>().BodyVelocity(*this, true);
}

void Rigidbody::set_angularVelocity(Vec3 w) {
  angular_velocity_ = w;
  if (proxy_ != nullptr) engine().system<PhysicsWorld>().SetBodyVelocity(*this, w, true);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      pending_acceleration_ += force / effectiveMass();
      break;
    case ForceMode::Acceleration:
      pending_acceleration_ += force;
      break;
    case ForceMode::Impulse:
      set_velocity(velocity() + force / effectiveMass());
      break;
    case ForceMode::VelocityChange:
      set_velocity(velocity() + force);
      break;
  }
}

void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) {
  AddForce(transform().rotation() * force, mode);
}

void Rigidbody::OnEnable() {
  engine().system<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (auto* world = engine().findSystem<PhysicsWorld>()) world->RemoveBody(*this);
}

}  // namespace hg
