// Ray casts, body velocity access and the pointer-over ray of PhysicsWorld.

#include <cmath>

#include "core/physics/character_body.h"
#include "core/physics/physics_world.h"
#include "core/physics/physics_world_impl.h"
#include "core/physics/pointer_ray.h"
#include "core/physics/ray_shapes.h"
#include "core/physics/rigid_body.h"
#include "core/render/camera.h"
#include "core/render/render_state.h"
#include "core/scene/engine.h"

namespace hg {

using namespace physics_detail;

namespace {

// Bullet loses precision on very long rays; nothing in a level is this far away.
constexpr float kMaxRayLength = 10000;
// The pointer ray reaches as far as a camera commonly draws.
constexpr float kPointerRayLength = 1000;

/// Nearest accepted hit: filtering happens per collider (a compound body's children may sit on
/// different layers), so the broadphase groups are not used.
class NearestRay : public btCollisionWorld::RayResultCallback {
 public:
  NearestRay(uint32_t mask, bool hit_triggers, const SceneObject* skip_root)
      : mask_(mask), hit_triggers_(hit_triggers), skip_root_(skip_root) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Layers are not looked at here, because one object can hold children on several layers;
    // Accepts decides once the child is known.
    return proxy->m_clientObject != nullptr && mask_ != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    // Without shape info there is no child index. Resolve takes -1 as the only child of a
    // one-collider body, and yields null if the body has several.
    const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = Resolve(r.m_collisionObject, child);
    // Returning the old fraction leaves the ray at its present length, so a rejected collider does
    // not hide what lies behind it.
    if (c == nullptr || !Accepts(*c)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    // Bullet may report the normal in the object's own axes; only the rotation is applied, since a
    // direction has no position.
    normal = normal_in_world
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }

  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};

 private:
  bool Accepts(const Collider& c) const {
    const SceneObject& o = c.sceneObject();
    // Layer 3 with mask 8 shifts to 1 and passes; with mask 4 it shifts to 0 and is refused.
    if (((mask_ >> o.layer()) & 1u) == 0) return false;
    const bool trigger = c.isVolume && !c.isCharacterBody();
    if (trigger && !hit_triggers_) return false;
    // Comparing roots skips the whole tree under skip_root_, not just one object.
    if (skip_root_ != nullptr &&
        &const_cast<SceneObject&>(o).transform().root().sceneObject() == skip_root_)
      return false;
    return true;
  }

  uint32_t mask_;
  bool hit_triggers_;
  const SceneObject* skip_root_;
};

/// The broadphase's candidates for one ray: boxes, spheres and capsules (alone or as a body's
/// children) take the exact test, anything else Bullet's own; the nearest goes to `result`.
class RayCandidates : public btBroadphaseRayCallback {
 public:
  RayCandidates(const btVector3& from, const btVector3& to, NearestRay& result)
      : from_(from), to_(to), result_(result) {
    length_ = (to - from).length();
    // Divides by the length, so the two end points must differ.
    dir_ = (to - from) / length_;
    for (int i = 0; i < 3; ++i) {
      // A zero component gets a huge inverse instead of a division by zero: direction (0, 0, -1)
      // gives (large, large, -1) and signs 0, 0, 1.
      m_rayDirectionInverse[i] = dir_[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir_[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
    }
    // The direction has unit length, so the limit for the box tests is the ray's length in world
    // units.
    m_lambda_max = length_;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (result_.m_closestHitFraction == 0) return false;  // nothing can be nearer
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!result_.needsCollision(object->getBroadphaseHandle())) return true;
    const btCollisionShape& shape = *object->getCollisionShape();
    const btTransform& pose = object->getWorldTransform();
    if (HasExactRayTest(shape)) {
      Offer(*object, shape, pose, -1);
    } else if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE && ExactChildren(shape)) {
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        // Child transforms are relative to the body: with no rotation, a body at x = 10 and a
        // child at x = 2 put the shape at x = 12.
        Offer(*object, *compound.getChildShape(i), pose * compound.getChildTransform(i), i);
      }
    } else {
      btTransform from(btQuaternion::getIdentity(), from_);
      btTransform to(btQuaternion::getIdentity(), to_);
      btCollisionWorld::rayTestSingle(from, to, object, &shape, pose, result_);
    }
    return true;
  }

 private:
  static bool ExactChildren(const btCollisionShape& shape) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    if (compound.getLocalScaling() != btVector3(1, 1, 1)) return false;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      if (!HasExactRayTest(*compound.getChildShape(i))) return false;
    }
    return true;
  }

  // Passes a nearer hit on as Bullet's own test would: a fraction of the ray, a child index.
  void Offer(const btCollisionObject& object, const btCollisionShape& shape,
             const btTransform& pose, int child) {
    RayEntry entry;
    // Distances run along the unit direction from the start, so an entry past length_ lies beyond
    // the end of the ray.
    if (!RayEntersShape(shape, pose, from_, dir_, entry) || entry.distance > length_) return;
    const btScalar fraction = entry.distance / length_;
    // An entry at 5 on a ray of 20 has fraction 0.25 and beats an earlier 0.4. On a tie the
    // earlier hit stays.
    if (fraction >= result_.m_closestHitFraction) return;
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = child;
    btCollisionWorld::LocalRayResult r(&object, child >= 0 ? &info : nullptr, entry.normal,
                                       fraction);
    // The flag marks the normal as already in world axes, so it is not rotated again.
    result_.addSingleResult(r, true);
  }

  btVector3 from_;
  btVector3 to_;
  btVector3 dir_;
  btScalar length_ = 0;
  NearestRay& result_;
};

}  // namespace

bool PhysicsWorld::RaycastFrom(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask,
                               RayHit& hit, TriggerHits triggers, const SceneObject* skip_root) {
  // Cleared before any early return, so a miss never leaves an older hit in the caller's variable.
  hit = RayHit{};
  const Vec3 dir = Normalized(direction);
  // The negated comparison also turns away a NaN distance, which a plain "<= 0" would let through.
  if (dir == Vec3{} || !(max_distance > 0) || layer_mask == 0) return false;
  // Binds new colliders and rebuilds changed bodies first. Poses are not synced here, so an
  // already bound collider moved since the last sync is met where it was.
  ApplyStructure();
  // Also makes the default infinite distance finite, without which the end point could not be
  // computed.
  const float length = std::fmin(max_distance, kMaxRayLength);
  const bool hit_triggers =
      triggers == TriggerHits::UseGlobal ? queries_hit_triggers_ : triggers == TriggerHits::Collide;
  NearestRay cb(layer_mask, hit_triggers, skip_root);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * length);
  RayCandidates candidates(from, to, cb);
  impl_->broadphase.rayTest(from, to, candidates);
  if (cb.collider == nullptr) return false;
  hit.collider = cb.collider;
  // The structure is current (applied above): the bound body is the collider's body().
  const BodyProxy* bound = cb.collider->proxy_ != nullptr ? cb.collider->proxy_->body : nullptr;
  // Stays null for a collider with no body. A trigger under a body has its own collision object
  // but still reports that body.
  hit.body = bound != nullptr ? bound->body : nullptr;
  // The fraction refers to the shortened ray, so it is scaled by length and not by max_distance.
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = Normalized(FromBt(cb.normal));
  hit.sceneObject = hit.body != nullptr ? &hit.body->sceneObject() : &cb.collider->sceneObject();
  return true;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask,
                           RayHit& hit, TriggerHits triggers) {
  return RaycastFrom(origin, direction, max_distance, layer_mask, hit, triggers, nullptr);
}

Vec3 PhysicsWorld::BodyVelocity(const RigidBody& body, bool angular) const {
  const BodyProxy* b = body.proxy_;
  // Before the Bullet body is built, the stored values answer; RebuildBody starts the new body
  // from them, and RemoveBody writes them back.
  if (b == nullptr || !b->rb) return angular ? body.angular_velocity_ : body.velocity_;
  return FromBt(angular ? b->rb->getAngularVelocity() : b->rb->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(RigidBody& body, Vec3 v, bool angular) {
  BodyProxy* b = body.proxy_;
  // A kinematic body follows its transform, so a velocity set on it is ignored.
  if (b == nullptr || !b->rb || b->kinematic) return;
  if (angular) {
    b->rb->setAngularVelocity(ToBt(v));
  } else {
    b->rb->setLinearVelocity(ToBt(v));
  }
  // A sleeping body would not act on its new velocity unless woken. Setting zero wakes nothing, so
  // a resting body can stay asleep.
  if (!(v == Vec3{})) b->rb->activate(true);
}

void PhysicsWorld::PointerPhase() {
  // Nobody would hear the answer: a 1000 m ray for nothing.
  if (engine_->pointerOverListeners() == 0) return;
  // A gate that returns true suppresses the pointer for this call, before any camera or ray work.
  if (pointer_gate_ && pointer_gate_()) return;
  const RenderState* render = engine_->findSystem<RenderState>();
  const Camera* main_camera = render != nullptr ? render->markedMainCamera() : nullptr;
  if (main_camera == nullptr) return;
  SceneObject* camera = &main_camera->sceneObject();
  Input& input = engine_->input();
  const Vec2 screen = input.screenSize();
  const Vec2 pointer = input.pointer();
  // The edges count as inside: on a screen 1920 wide, x = 1920 passes and x = 1921 does not.
  if (pointer.x < 0 || pointer.y < 0 || pointer.x > screen.x || pointer.y > screen.y) return;
  const CameraView view{camera->transform().position(), camera->transform().rotation(),
                        pointer_fov_};
  const Ray ray = RayFromScreen(view, screen, pointer);
  RayHit hit;
  // The camera's own rig (a player's body around a first-person camera) never blocks the view.
  const SceneObject* rig = &camera->transform().root().sceneObject();
  // Only the nearest hit counts, so a wall in front of an object keeps the pointer from reaching
  // it.
  if (!RaycastFrom(ray.origin, ray.direction, kPointerRayLength, kAllLayers, hit,
                   TriggerHits::UseGlobal, rig)) {
    return;
  }
  SceneObject& target = *hit.sceneObject;
  // The size and the pointer are read again on each pass, because a hook may add components and
  // move the list's storage.
  for (size_t i = 0; i < target.components().size(); ++i) {
    GameComponent* c = target.components()[i].get();
    if (c->isLive()) c->OnPointerOver();
  }
}

}  // namespace hg
