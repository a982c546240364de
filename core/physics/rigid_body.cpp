/*
 * Routes a body's velocity to the simulated body while proxy_ is set and to its own fields
 * otherwise; pushes either add to the acceleration queued for the next step or change the velocity
 * at once.
 */
#include "core/physics/rigid_body.h"

#include "core/physics/physics_world.h"
#include "core/scene/engine.h"

namespace hg {

Vec3 RigidBody::velocity() const {
  if (proxy_ == nullptr) return velocity_;
  return engine().system<PhysicsWorld>().BodyVelocity(*this, false);
}

void RigidBody::set_velocity(Vec3 v) {
  velocity_ = v;
  if (proxy_ != nullptr) engine().system<PhysicsWorld>().SetBodyVelocity(*this, v, false);
}

Vec3 RigidBody::angularVelocity() const {
  if (proxy_ == nullptr) return angular_velocity_;
  return engine().system<PhysicsWorld>().BodyVelocity(*this, true);
}

void RigidBody::set_angularVelocity(Vec3 w) {
  angular_velocity_ = w;
  if (proxy_ != nullptr) engine().system<PhysicsWorld>().SetBodyVelocity(*this, w, true);
}

void RigidBody::Push(Vec3 force, PushKind mode) {
  if (isKinematic) return;
  switch (mode) {
    case PushKind::Force:
      // effectiveMass() floors the mass at 0.001, so a zero mass cannot divide by zero; 10 N on 2
      // kg queues 5 m/s².
      pending_acceleration_ += force / effectiveMass();
      break;
    case PushKind::Acceleration:
      pending_acceleration_ += force;
      break;
    case PushKind::Impulse:
      set_velocity(velocity() + force / effectiveMass());
      break;
    case PushKind::VelocityChange:
      set_velocity(velocity() + force);
      break;
  }
}

void RigidBody::AddRelativeForce(Vec3 force, PushKind mode) {
  Push(transform().rotation() * force, mode);
}

void RigidBody::OnEnabled() {
  engine().system<PhysicsWorld>().AddBody(*this);
}

void RigidBody::OnDisabled() {
  // Unlike OnEnabled, this tolerates an absent world: when findSystem gives null, there is nothing
  // to unregister from.
  if (auto* world = engine().findSystem<PhysicsWorld>()) world->RemoveBody(*this);
}

}  // namespace hg
