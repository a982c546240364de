#include "core/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "core/physics/collision.h"
#include "core/physics/physics_world.h"
#include "core/physics/rigidbody.h"
#include "core/scene/engine.h"

namespace hg {

WorldShape Collider::worldShape() const {
  const Transform& t = transform();
  const Vec3 s = t.lossyScale();
  const Vec3 a{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  WorldShape w;
  w.shape = shape();
  w.rotation = t.rotation();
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

Rigidbody* Collider::attachedRigidbody() const {
  // One body per object; GetComponent keeps this allocation-free (ray casts call it per hit).
  for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
    Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
    if (rb != nullptr && rb->simulated()) return rb;
  }
  return nullptr;
}

SceneObject& Collider::hitObject() const {
  Rigidbody* rb = attachedRigidbody();
  return rb != nullptr ? rb->gameObject() : gameObject();
}

void Collider::OnEnable() {
  engine().system<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
  if (auto* world = engine().findSystem<PhysicsWorld>()) world->RemoveCollider(*this);
}

SceneObject* Collision::gameObject() const {
  return collider != nullptr ? &collider->hitObject() : nullptr;
}

}  // namespace hg
