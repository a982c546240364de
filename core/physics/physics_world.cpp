#include "core/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "core/physics/character_body.h"
#include "core/physics/physics_world_impl.h"
#include "core/physics/rigid_body.h"
#include "core/scene/engine.h"

namespace hg {
namespace physics_detail {

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
  switch (s.kind) {
    case ShapeKind::Box:
      return std::make_unique<btBoxShape>(
          btVector3(std::fabs(s.size.x), std::fabs(s.size.y), std::fabs(s.size.z)) * 0.5f);
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(std::fabs(s.radius));
    case ShapeKind::Capsule: {
      const float r = std::fabs(s.radius);
      // Bullet's capsule height is the distance between the two sphere centres.
      return std::make_unique<btCapsuleShape>(r, std::max(0.0f, std::fabs(s.height) - 2 * r));
    }
  }
  return nullptr;
}

namespace {

bool StoodStill(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (object->getUserIndex() == kColliderTag) {
    return !static_cast<const ColliderProxy*>(object->getUserPointer())->moved;
  }
  if (object->getUserIndex() == kBodyTag) {
    return !static_cast<const BodyProxy*>(object->getUserPointer())->moved;
  }
  return false;
}

}  // namespace

void NearUnlessResting(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                       const btDispatcherInfo& info) {
  if (pair.m_algorithm != nullptr && StoodStill(pair.m_pProxy0) && StoodStill(pair.m_pProxy1)) {
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

Collider* Resolve(const btCollisionObject* object, int child) {
  if (object == nullptr) return nullptr;
  if (object->getUserIndex() == kColliderTag) {
    return static_cast<const ColliderProxy*>(object->getUserPointer())->collider;
  }
  if (object->getUserIndex() == kBodyTag) {
    const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
    if (child < 0 && body->children.size() == 1) child = 0;
    if (child < 0 || static_cast<size_t>(child) >= body->children.size()) return nullptr;
    return body->children[static_cast<size_t>(child)]->collider;
  }
  return nullptr;
}

}  // namespace physics_detail

using namespace physics_detail;

namespace {

bool SamePose(Vec3 p, Quat q, Vec3 p2, Quat q2) {
  return p == p2 && q == q2;
}

}  // namespace

// The character's capsule stays upright whatever its object's rotation, and scale does not
// touch it: its centre is offset by the turned but unscaled `center`, as its moves place it.
WorldShape physics_detail::PoseOf(const Collider& c, bool character) {
  if (!character) return c.worldShape();
  const Transform& t = c.transform();
  WorldShape w;
  w.shape = c.shape();
  w.rotation = Quat::identity();
  w.position = t.position() + t.rotation() * c.center;
  return w;
}

namespace {

// A static collider that a script moves counts as kinematic from then on: Bullet wakes the
// sleeping bodies a kinematic object runs into, where a static one would pass through them.
void PlaceMoved(btCollisionObject& object, Vec3 position, Quat rotation) {
  object.setWorldTransform(ToBt(position, rotation));
  const int flags = object.getCollisionFlags();
  if ((flags & btCollisionObject::CF_STATIC_OBJECT) != 0) {
    object.setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    object.activate(true);  // awake: the step keeps its box current from now on
  }
}

void ApplyBodyState(BodyProxy& b, Vec3 gravity) {
  RigidBody& body = *b.body;
  btRigidBody& rb = *b.rb;
  if (!b.kinematic) {
    const float mass = body.mass < 0.001f ? 0.001f : body.mass;
    if (mass != b.mass) {
      btVector3 inertia(0, 0, 0);
      rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
      rb.setMassProps(mass, inertia);
      rb.updateInertiaTensor();
      b.mass = mass;
    }
  }
  b.gravity = body.useGravity;
  b.freeze = body.freezeRotation;
  rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);  // per-body gravity below
  rb.setGravity(b.gravity && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
  rb.setAngularFactor(b.freeze ? 0.0f : 1.0f);
}

}  // namespace

PhysicsWorld::Impl::Impl() {
  broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghost_callback);
  dispatcher.setNearCallback(&NearUnlessResting);
  world.setGravity(btVector3(0, 0, 0));  // bodies get theirs one by one (useGravity)
  // The step refreshes the boxes of awake objects only; solid statics sleep (BindCollider).
  world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
  for (auto& c : colliders) {
    if (c->object) world.removeCollisionObject(c->object.get());
  }
  for (auto& b : bodies) {
    if (b->rb) world.removeRigidBody(b->rb.get());
  }
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(&engine), impl_(std::make_unique<Impl>()) {
  impl_->colliders.reserve(256);
  impl_->entered.reserve(64);
  impl_->left.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  // Components outlive their world only at engine shutdown; make them forget their proxies.
  for (auto& c : impl_->colliders) c->collider->proxy_ = nullptr;
  for (auto& b : impl_->bodies) b->body->proxy_ = nullptr;
}

void PhysicsWorld::set_gravity(Vec3 g) {
  gravity_ = g;
  for (auto& b : impl_->bodies) {
    if (b->rb) ApplyBodyState(*b, gravity_);
  }
}

std::vector<Collider*> PhysicsWorld::colliders() const {
  std::vector<Collider*> out;
  out.reserve(impl_->colliders.size());
  for (const auto& c : impl_->colliders) out.push_back(c->collider);
  return out;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.proxy_ != nullptr) return;
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->collider = &collider;
  collider.proxy_ = proxy.get();
  impl_->colliders.push_back(std::move(proxy));
  impl_->structure_dirty = true;
}

namespace {

void DetachCollider(PhysicsWorld::Impl& impl, ColliderProxy& p) {
  if (p.object) {
    impl.world.removeCollisionObject(p.object.get());
    p.object.reset();
  }
  if (p.body != nullptr) {
    auto& list = p.body->children;
    if (std::find(list.begin(), list.end(), &p) != list.end()) {
      list.erase(std::remove(list.begin(), list.end(), &p), list.end());
      p.body->retired_shapes.push_back(std::move(p.shape));
      p.body->dirty = true;
    }
    p.body = nullptr;
  }
  p.child = -1;
  p.shape.reset();
}

}  // namespace

void PhysicsWorld::RemoveCollider(Collider& collider) {
  ColliderProxy* p = collider.proxy_;
  if (p == nullptr) return;
  BodyProxy* body = p->body;
  DetachCollider(*impl_, *p);
  collider.proxy_ = nullptr;
  auto& list = impl_->colliders;
  list.erase(std::find_if(list.begin(), list.end(), [&](const auto& u) { return u.get() == p; }));
  impl_->structure_dirty = true;
  // The body's compound refers to the removed shape: rebuild it before anything steps or queries.
  if (body != nullptr) ApplyStructure();
  impl_->tracker.Drop(collider);
  if (!dispatching_) DeliverContacts();
}

void PhysicsWorld::AddBody(RigidBody& body) {
  if (body.proxy_ != nullptr) return;
  auto proxy = std::make_unique<BodyProxy>();
  proxy->body = &body;
  body.proxy_ = proxy.get();
  impl_->bodies.push_back(std::move(proxy));
  impl_->structure_dirty = true;
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  BodyProxy* b = body.proxy_;
  if (b == nullptr) return;
  if (b->rb) {
    body.velocity_ = FromBt(b->rb->getLinearVelocity());
    body.angular_velocity_ = FromBt(b->rb->getAngularVelocity());
    impl_->world.removeRigidBody(b->rb.get());
  }
  // Its colliders fall back to being static (or find another body) at the next rebuild.
  for (auto& c : impl_->colliders) {
    if (c->body == b) DetachCollider(*impl_, *c);
  }
  body.proxy_ = nullptr;
  auto& list = impl_->bodies;
  list.erase(std::find_if(list.begin(), list.end(), [&](const auto& u) { return u.get() == b; }));
  impl_->structure_dirty = true;
  ApplyStructure();
}

// ---------------------------------------------------------------- structure

void PhysicsWorld::BindCollider(ColliderProxy& p) {
  Collider& c = *p.collider;
  RigidBody* rb = c.body();
  BodyProxy* body = rb != nullptr ? rb->proxy_ : nullptr;
  p.character = c.isCharacterBody();
  if (p.character) body = nullptr;  // a character body is never part of a rigid body
  p.trigger = c.isVolume && !p.character;
  const WorldShape w = PoseOf(c, p.character);
  p.built_shape = c.shape();
  p.built_scale = c.transform().worldScale();
  p.shape = MakeShape(w.shape);
  p.pose_position = w.position;
  p.pose_rotation = w.rotation;
  p.pose_key.Refresh(c.transform(), c.center);
  p.rescale = false;
  p.resting = false;
  p.moved = true;
  if (body != nullptr && !p.trigger) {
    p.body = body;
    body->children.push_back(&p);
    body->dirty = true;
    return;
  }
  const bool moving = p.character || body != nullptr;
  std::unique_ptr<btCollisionObject> object;
  int flags = 0;
  if (p.trigger) {
    object = std::make_unique<btPairCachingGhostObject>();
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setActivationState(DISABLE_DEACTIVATION);
  } else {
    object = std::make_unique<btCollisionObject>();
  }
  if (p.character) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    object->setActivationState(DISABLE_DEACTIVATION);
  } else if (!moving) {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  }
  object->setCollisionFlags(flags);
  // A static that stands still needs no box refresh each step; one that a script moves wakes
  // (PlaceMoved). Bullet treats its own static bodies the same way.
  if (!moving && !p.trigger) object->setActivationState(ISLAND_SLEEPING);
  object->setCollisionShape(p.shape.get());
  object->setWorldTransform(ToBt(w.position, w.rotation));
  object->setUserPointer(&p);
  object->setUserIndex(kColliderTag);
  p.body = body;  // a trigger of a body follows it but is its own object
  if (body != nullptr) p.child = -1;
  impl_->world.addCollisionObject(object.get(), moving ? kMovingGroup : kStaticGroup,
                                  moving ? (kStaticGroup | kMovingGroup) : kMovingGroup);
  p.object = std::move(object);
}

void PhysicsWorld::RebuildBody(BodyProxy& b) {
  RigidBody& body = *b.body;
  Vec3 velocity = body.velocity_;
  Vec3 angular = body.angular_velocity_;
  if (b.rb) {
    velocity = FromBt(b.rb->getLinearVelocity());
    angular = FromBt(b.rb->getAngularVelocity());
    impl_->world.removeRigidBody(b.rb.get());
    b.rb.reset();
  }
  const Transform& t = body.transform();
  const Vec3 position = t.position();
  const Quat rotation = t.rotation();
  const btTransform inverse = ToBt(position, rotation).inverse();
  b.compound = std::make_unique<btCompoundShape>();
  for (size_t i = 0; i < b.children.size(); ++i) {
    ColliderProxy& c = *b.children[i];
    c.child = static_cast<int>(i);
    b.compound->addChildShape(inverse * ToBt(c.pose_position, c.pose_rotation), c.shape.get());
  }
  btCollisionShape* shape = b.compound.get();
  if (b.children.empty()) {
    // A body with no solid collider still falls and moves; it just touches nothing.
    if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.01f);
    shape = b.placeholder.get();
  }
  b.kinematic = body.isKinematic;
  b.mass = b.kinematic ? 0.0f : body.effectiveMass();
  btVector3 inertia(0, 0, 0);
  if (!b.kinematic) shape->calculateLocalInertia(b.mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, shape, inertia);
  info.m_startWorldTransform = ToBt(position, rotation);
  info.m_friction = 0.6f;
  b.rb = std::make_unique<btRigidBody>(info);
  b.rb->setUserPointer(&b);
  b.rb->setUserIndex(kBodyTag);
  if (b.kinematic) {
    b.rb->setCollisionFlags(b.rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.rb->setActivationState(DISABLE_DEACTIVATION);
  } else {
    b.rb->setLinearVelocity(ToBt(velocity));
    b.rb->setAngularVelocity(ToBt(angular));
  }
  b.gravity = body.useGravity;
  b.freeze = body.freezeRotation;
  ApplyBodyState(b, gravity_);
  if (b.children.empty()) {
    impl_->world.addRigidBody(b.rb.get(), 0, 0);
  } else {
    impl_->world.addRigidBody(b.rb.get(), kMovingGroup, kStaticGroup | kMovingGroup);
  }
  b.written_position = position;
  b.written_rotation = rotation;
  b.retired_shapes.clear();
  b.dirty = false;
  b.moved = true;
}

void PhysicsWorld::ApplyStructure() {
  if (!impl_->structure_dirty) return;
  impl_->structure_dirty = false;
  ++impl_->solid_epoch;
  // Rebind every collider whose body changed (a body came or went above it).
  for (auto& up : impl_->colliders) {
    ColliderProxy& p = *up;
    RigidBody* rb = p.collider->body();
    BodyProxy* want = rb != nullptr ? rb->proxy_ : nullptr;
    if (p.collider->isCharacterBody()) want = nullptr;
    const bool bound = p.shape != nullptr;
    if (bound && p.body == want) continue;
    DetachCollider(*impl_, p);
    BindCollider(p);
  }
  for (auto& b : impl_->bodies) {
    if (b->dirty || !b->rb) RebuildBody(*b);
  }
  impl_->triggers.clear();
  for (auto& c : impl_->colliders) {
    if (c->trigger) impl_->triggers.push_back(c.get());
  }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::SyncBodies(float dt) {
  for (auto& up : impl_->bodies) {
    BodyProxy& b = *up;
    RigidBody& body = *b.body;
    if (body.isKinematic != b.kinematic) RebuildBody(b);
    btRigidBody& rb = *b.rb;
    const Transform& t = body.transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    if (!SamePose(position, rotation, b.written_position, b.written_rotation)) {
      // Kinematic bodies follow their transform; a dynamic one moved by a script is teleported.
      rb.setWorldTransform(ToBt(position, rotation));
      rb.setInterpolationWorldTransform(rb.getWorldTransform());
      rb.activate(true);
      b.written_position = position;
      b.written_rotation = rotation;
      b.moved = true;
      ++impl_->solid_epoch;
    }
    ApplyBodyState(b, gravity_);
    if (b.kinematic) {
      body.pending_acceleration_ = {};
      continue;
    }
    // Drag as a plain per-step scale, so "drag 0" is no damping at all.
    const float keep = std::max(0.0f, 1.0f - body.drag * dt);
    const float keep_angular = std::max(0.0f, 1.0f - body.angularDrag * dt);
    if (keep < 1) rb.setLinearVelocity(rb.getLinearVelocity() * keep);
    if (keep_angular < 1) rb.setAngularVelocity(rb.getAngularVelocity() * keep_angular);
    if (!(body.pending_acceleration_ == Vec3{})) {
      rb.applyCentralForce(ToBt(body.pending_acceleration_ * b.mass));
      rb.activate(true);
      body.pending_acceleration_ = {};
    }
  }
}

void PhysicsWorld::SyncColliders() {
  for (auto& up : impl_->colliders) {
    ColliderProxy& p = *up;
    Collider& c = *p.collider;
    const bool moved = p.pose_key.Refresh(c.transform(), c.center);
    bool reshaped = p.rescale || !(c.shape() == p.built_shape);
    if (moved && !p.character)
      reshaped = reshaped || !(c.transform().worldScale() == p.built_scale);
    if (reshaped || (c.isVolume && !p.character) != p.trigger) {
      DetachCollider(*impl_, p);
      BindCollider(p);
      impl_->structure_dirty = true;
      continue;
    }
    if (!moved) continue;
    const WorldShape w = PoseOf(c, p.character);
    if (SamePose(w.position, w.rotation, p.pose_position, p.pose_rotation)) continue;
    p.pose_position = w.position;
    p.pose_rotation = w.rotation;
    if (!p.trigger) ++impl_->solid_epoch;
    if (p.object) {
      // Static colliders follow their transform too: scripted doors and flaps move.
      PlaceMoved(*p.object, w.position, w.rotation);
      p.moved = true;
    } else if (p.body != nullptr && p.body->rb && !p.body->dirty) {
      const btTransform relative =
          p.body->rb->getWorldTransform().inverse() * ToBt(w.position, w.rotation);
      p.body->compound->updateChildTransform(p.child, relative);
      p.body->moved = true;
    }
  }
  if (impl_->structure_dirty) ApplyStructure();
}

void PhysicsWorld::SyncObjectPoses() {
  // Only colliders with an object of their own: a body's children are placed relative to the
  // body, whose own pose is written at the next step (a script may have moved it meanwhile).
  // Triggers wait for the step too: a move passes through them.
  for (auto& up : impl_->colliders) {
    ColliderProxy& p = *up;
    if (!p.object || p.trigger) continue;
    const Collider& c = *p.collider;
    if (!p.pose_key.Refresh(c.transform(), c.center)) continue;
    // The shape waits for the step; remember that the scale it was built for is stale.
    if (!p.character && !(c.transform().worldScale() == p.built_scale)) p.rescale = true;
    const WorldShape w = PoseOf(c, p.character);
    if (SamePose(w.position, w.rotation, p.pose_position, p.pose_rotation)) continue;
    p.pose_position = w.position;
    p.pose_rotation = w.rotation;
    if (!p.trigger) ++impl_->solid_epoch;
    PlaceMoved(*p.object, w.position, w.rotation);
    p.moved = true;
    // Sweeps and contact tests cull by the broadphase box: it must follow now, not at the step.
    impl_->world.updateSingleAabb(p.object.get());
  }
}

void PhysicsWorld::SyncTransforms() {
  ApplyStructure();
  SyncColliders();
  impl_->world.updateAabbs();
}

void PhysicsWorld::FixedStep(float dt) {
  ApplyStructure();
  SyncBodies(dt);
  SyncColliders();
  impl_->world.stepSimulation(dt, 0);
  for (auto& c : impl_->colliders) c->moved = false;
  for (auto& up : impl_->bodies) {
    BodyProxy& b = *up;
    b.moved = false;
    if (b.kinematic) continue;
    const btTransform& pose = b.rb->getWorldTransform();
    Transform& t = b.body->transform();
    t.set_position(FromBt(pose.getOrigin()));
    t.set_rotation(FromBt(pose.getRotation()));
    // Read back what the transform holds, so the next step's comparison is exact.
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    if (!SamePose(position, rotation, b.written_position, b.written_rotation)) {
      b.moved = true;  // the simulation moved it: the next narrow phase must look again
      ++impl_->solid_epoch;
    }
    b.written_position = position;
    b.written_rotation = rotation;
  }
  CollectContacts();
  DeliverContacts();
}

// ---------------------------------------------------------------- contacts

void PhysicsWorld::CollectContacts() {
  Impl& m = *impl_;
  m.tracker.BeginStep();
  btOverlappingPairCache* world_pairs = m.world.getPairCache();
  for (ColliderProxy* t : m.triggers) {
    auto* ghost = static_cast<btPairCachingGhostObject*>(t->object.get());
    btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
      btBroadphasePair* pair = world_pairs->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
      if (pair == nullptr || pair->m_algorithm == nullptr) continue;
      m.manifolds.resize(0);
      pair->m_algorithm->getAllContactManifolds(m.manifolds);
      // The ghost's pair list is by bounding boxes: keep only true overlaps.
      for (int k = 0; k < m.manifolds.size(); ++k) {
        const btPersistentManifold* manifold = m.manifolds[k];
        const bool ghost_first = manifold->getBody0() == ghost;
        const btCollisionObject* other_object =
            ghost_first ? manifold->getBody1() : manifold->getBody0();
        for (int n = 0; n < manifold->getNumContacts(); ++n) {
          const btManifoldPoint& pt = manifold->getContactPoint(n);
          if (pt.getDistance() >= 0) continue;
          Collider* other = Resolve(other_object, ghost_first ? pt.m_index1 : pt.m_index0);
          if (other != nullptr) m.tracker.Add(*t->collider, *other, true, {}, {});
        }
      }
    }
  }
  const int count = m.dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* manifold = m.dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    if (!a->hasContactResponse() || !b->hasContactResponse()) continue;  // triggers: done above
    for (int n = 0; n < manifold->getNumContacts(); ++n) {
      const btManifoldPoint& pt = manifold->getContactPoint(n);
      if (pt.getDistance() > kTouchDistance) continue;
      Collider* ca = Resolve(a, pt.m_index0);
      Collider* cb = Resolve(b, pt.m_index1);
      if (ca == nullptr || cb == nullptr) continue;
      const Vec3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      m.tracker.Add(*ca, *cb, false, point, FromBt(pt.m_normalWorldOnB));
      break;
    }
  }
  m.tracker.EndStep();
}

void PhysicsWorld::DeliverContacts() {
  Impl& m = *impl_;
  if (dispatching_) return;
  dispatching_ = true;
  // Hooks may switch colliders off: their leave contacts queue up and are delivered in turn.
  while (!m.tracker.entered().empty() || !m.tracker.left().empty()) {
    m.entered.assign(m.tracker.entered().begin(), m.tracker.entered().end());
    m.left.assign(m.tracker.left().begin(), m.tracker.left().end());
    m.tracker.ClearEvents();
    for (const ContactPair& p : m.entered) {
      Deliver(*p.a, *p.b, p, true);
      Deliver(*p.b, *p.a, p, true);
    }
    for (const ContactPair& p : m.left) {
      if (!p.trigger) continue;  // collisions have no leave hook
      Deliver(*p.a, *p.b, p, false);
      Deliver(*p.b, *p.a, p, false);
    }
  }
  m.entered.clear();
  m.left.clear();
  dispatching_ = false;
}

namespace {

void SendTo(SceneObject& object, Collider& other, const ContactPair& pair, const Contact* hit,
            bool enter) {
  if (object.destroyRequested() || !object.activeInTree()) return;
  // Index loop: a hook may add components to this object.
  for (size_t i = 0; i < object.components().size(); ++i) {
    GameComponent* c = object.components()[i].get();
    if (!c->isLive()) continue;
    if (!pair.trigger) {
      c->OnContact(*hit);
    } else if (enter) {
      c->OnVolumeEnter(other);
    } else {
      c->OnVolumeLeave(other);
    }
  }
}

}  // namespace

void PhysicsWorld::Deliver(Collider& receiver, Collider& other, const ContactPair& pair,
                           bool enter) {
  Contact hit;
  if (!pair.trigger) {
    hit.collider = &other;
    hit.body = other.body();
    hit.point = pair.point;
    hit.normal = &receiver == pair.a ? pair.normal : -pair.normal;
  }
  SceneObject& own = receiver.sceneObject();
  SendTo(own, other, pair, &hit, enter);
  // A compound body hears about every one of its colliders.
  SceneObject& body_object = receiver.hitObject();
  if (&body_object != &own) SendTo(body_object, other, pair, &hit, enter);
}

}  // namespace hg
