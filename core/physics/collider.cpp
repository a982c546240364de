/*
 * Scales a collider's local shape into world space and finds the rigid body that moves it.
 * Contacts count for that body's object, or the collider's own when there is none. Enabling
 * registers the collider with the physics world; disabling removes it.
 */
#include "core/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "core/physics/contact.h"
#include "core/physics/physics_world.h"
#include "core/physics/rigid_body.h"
#include "core/scene/engine.h"

namespace hg {

WorldShape Collider::worldShape() const {
  const Transform& t = transform();
  const Vec3 s = t.worldScale();
  const Vec3 a{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  WorldShape w;
  w.shape = shape();
  w.rotation = t.rotation();
  // The offset keeps the scale's sign while sizes use its absolute value: at x scale -2, a centre
  // at x 1 goes to -2 before rotation, and a box 1 wide becomes 2.
  w.position = t.position() + w.rotation * Scale(s, center);
  switch (w.shape.kind) {
    case ShapeKind::Box:
      w.shape.size = Scale(w.shape.size, a);
      break;
    case ShapeKind::Sphere:
      w.shape.radius *= std::max({a.x, a.y, a.z});
      break;
    case ShapeKind::Capsule:
      w.shape.radius *= std::max(a.x, a.z);
      w.shape.height *= a.y;
      break;
  }
  return w;
}

RigidBody* Collider::body() const {
  // One body per object; Find keeps this allocation-free (ray casts call it per hit).
  for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
    RigidBody* rb = t->sceneObject().Find<RigidBody>();
    // A body that is not simulated is passed over, so one on an ancestor can still claim the
    // collider.
    if (rb != nullptr && rb->simulated()) return rb;
  }
  return nullptr;
}

SceneObject& Collider::hitObject() const {
  RigidBody* rb = body();
  return rb != nullptr ? rb->sceneObject() : sceneObject();
}

void Collider::OnEnabled() {
  engine().system<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisabled() {
  if (auto* world = engine().findSystem<PhysicsWorld>()) world->RemoveCollider(*this);
}

SceneObject* Contact::sceneObject() const {
  return collider != nullptr ? &collider->hitObject() : nullptr;
}

}  // namespace hg
