// PhysicsWorld::MoveCharacter: capsule sweeps that slide along walls, step up small ledges and
// push the capsule out of anything that moved into it.

#include <cmath>

#include "core/physics/character_body.h"
#include "core/physics/physics_world.h"
#include "core/physics/physics_world_impl.h"

namespace hg {

using namespace physics_detail;

namespace {

constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
constexpr float kMinMove = 1e-5f;
// A downward move that shifts the capsule less than this has settled on the ground.
constexpr float kRestMotion = 1e-4f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

bool Solid(const btCollisionObject* object) {
  return object != nullptr && object->hasContactResponse();
}

/// Closest solid hit of a sweep, ignoring the character itself and surfaces it moves away from.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self_(self), dir_((to - from).normalized()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != self_ && Solid(object);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    const btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                              r.m_hitNormalLocal;
    // Touching something while moving away from it (or along it) must not stop the move.
    if (n.dot(dir_) > -1e-3f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, true);
  }

 private:
  const btCollisionObject* self_;
  btVector3 dir_;
};

/// Sums the push that takes the capsule out of every solid it overlaps.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  explicit OverlapCallback(const btCollisionObject* self) : self_(self) {
    m_collisionFilterGroup = kMovingGroup;
    m_collisionFilterMask = kStaticGroup | kMovingGroup;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != self_ && Solid(object);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    const float depth = cp.getDistance();
    if (depth >= -1e-4f) return 0;
    const bool self_is_a = a->getCollisionObject() == self_;
    if (!Solid(self_is_a ? b->getCollisionObject() : a->getCollisionObject())) return 0;
    // The normal on B points from B towards A.
    const btVector3 away = self_is_a ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    push += away * (-depth);
    return 0;
  }

  btVector3 push{0, 0, 0};

 private:
  const btCollisionObject* self_;
};

struct Sweep {
  bool hit = false;
  float fraction = 1;
  Vec3 normal{};
};

class Mover {
 public:
  Mover(btCollisionWorld& world, btCollisionObject& self, const CharacterBody& body)
      : world_(world),
        self_(self),
        shape_(static_cast<btConvexShape*>(self.getCollisionShape())),
        walkable_(std::cos(body.slopeLimit * kDegToRad) - 1e-4f) {}

  Sweep Cast(Vec3 from, Vec3 to) const {
    Sweep s;
    if (Length(to - from) < kMinMove) return s;
    const btTransform a(btQuaternion::getIdentity(), ToBt(from));
    const btTransform b(btQuaternion::getIdentity(), ToBt(to));
    SweepCallback cb(&self_, a.getOrigin(), b.getOrigin());
    world_.convexSweepTest(shape_, a, b, cb, 0);
    if (!cb.hasHit()) return s;
    s.hit = true;
    s.fraction = cb.m_closestHitFraction;
    s.normal = Normalized(FromBt(cb.m_hitNormalWorld));
    return s;
  }

  /// Moves as far as possible along `delta`, sliding along what is hit; `stop_on_ground` makes
  /// a walkable floor end the move (no sliding down slopes under gravity).
  Vec3 Slide(Vec3 pos, Vec3 delta, bool stop_on_ground) {
    const Vec3 wanted = delta;
    for (int i = 0; i < kSlideIterations && Length(delta) > kMinMove; ++i) {
      const Sweep s = Cast(pos, pos + delta);
      if (!s.hit) return pos + delta;
      pos = pos + delta * s.fraction + s.normal * kSkin;
      Classify(s.normal);
      if (stop_on_ground && s.normal.y >= walkable_) return pos;
      delta = delta * (1 - s.fraction);
      delta = delta - s.normal * Dot(delta, s.normal);
      if (Dot(delta, wanted) <= 0) break;  // a corner: going on would turn back
    }
    return pos;
  }

  void Classify(Vec3 normal) {
    if (normal.y >= walkable_) {
      flags |= kCollidedBelow;
    } else if (normal.y < -0.5f) {
      flags |= kCollidedAbove;
    } else {
      flags |= kCollidedSides;
    }
  }

  bool Walkable(Vec3 normal) const { return normal.y >= walkable_; }

  /// Pushes the capsule at `pos` out of overlapping solids (something moved into it).
  Vec3 Recover(Vec3 pos) {
    for (int i = 0; i < kRecoverIterations; ++i) {
      Place(pos);
      OverlapCallback cb(&self_);
      world_.contactTest(&self_, cb);
      if (cb.push.length2() < 1e-8f) break;
      pos = pos + FromBt(cb.push);
    }
    return pos;
  }

  void Place(Vec3 pos) {
    self_.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
  }

  uint8_t flags = kCollidedNone;

 private:
  btCollisionWorld& world_;
  btCollisionObject& self_;
  btConvexShape* shape_;
  float walkable_;
};

float Horizontal(Vec3 v) {
  return std::sqrt(v.x * v.x + v.z * v.z);
}

// Blocked sideways: rise by the step height, move across, settle back down. Kept only when it
// lands on a walkable top and gets further than the flat attempt.
Vec3 StepUp(Mover& mover, Vec3 origin, Vec3 horizontal, float step, Vec3 flat, float flat_progress,
            bool& grounded) {
  const uint8_t flat_flags = mover.flags;
  const Sweep up = mover.Cast(origin, origin + Vec3{0, step, 0});
  const float climbed = up.hit ? step * up.fraction - kSkin : step;
  if (climbed <= kSkin) return flat;
  const Vec3 across = mover.Slide(origin + Vec3{0, climbed, 0}, horizontal, false);
  const float drop = climbed + 2 * kSkin;
  const Sweep down = mover.Cast(across, across - Vec3{0, drop, 0});
  if (!down.hit || !mover.Walkable(down.normal) ||
      Horizontal(across - origin) <= flat_progress + kSkin) {
    mover.flags = flat_flags;
    return flat;
  }
  mover.flags = static_cast<uint8_t>((flat_flags & ~kCollidedSides) | kCollidedBelow);
  grounded = true;
  return across - Vec3{0, drop * down.fraction, 0} + down.normal * kSkin;
}

}  // namespace

uint8_t PhysicsWorld::MoveCharacter(CharacterBody& character, Vec3 delta, bool& grounded,
                                    Vec3& motion) {
  ApplyStructure();
  // Scripts move doors and flaps between physics steps; the sweep must meet them where they are.
  SyncObjectPoses();
  ColliderProxy* p = character.proxy_;
  grounded = false;
  motion = {};
  if (p == nullptr || !p->object) return kCollidedNone;
  Transform& t = character.transform();
  const Vec3 offset = t.rotation() * character.center;
  const Vec3 start = t.position() + offset;
  const bool downward_only = delta.x == 0 && delta.z == 0 && delta.y < 0;
  if (downward_only && p->resting && p->rest_epoch == impl_->solid_epoch &&
      start == p->pose_position && p->rest_slope_limit == character.slopeLimit) {
    // Standing still on the ground and nothing solid changed since: the sweep would end here.
    grounded = true;
    return p->rest_flags;
  }
  Mover mover(impl_->world, *p->object, character);
  Vec3 pos = mover.Recover(start);

  const Vec3 horizontal{delta.x, 0, delta.z};
  if (Horizontal(horizontal) > kMinMove) {
    const Vec3 origin = pos;
    const Vec3 flat = mover.Slide(origin, horizontal, false);
    const float flat_progress = Horizontal(flat - origin);
    pos = flat;
    if ((mover.flags & kCollidedSides) != 0 && character.stepOffset > 0 &&
        flat_progress < Horizontal(horizontal) * 0.95f) {
      pos = StepUp(mover, origin, horizontal, character.stepOffset, flat, flat_progress, grounded);
    }
  }
  if (std::fabs(delta.y) > kMinMove) {
    pos = mover.Slide(pos, Vec3{0, delta.y, 0}, delta.y < 0);
    if (delta.y < 0 && (mover.flags & kCollidedBelow) != 0) grounded = true;
  }
  pos = mover.Recover(pos);
  mover.Place(pos);
  impl_->world.updateSingleAabb(p->object.get());
  t.set_position(pos - offset);
  motion = pos - start;
  // Where the transform now says, so the next sync does not count this move as a change.
  const WorldShape w = PoseOf(character, true);
  if (!(w.position == p->pose_position)) p->moved = true;
  p->pose_position = w.position;
  p->pose_rotation = w.rotation;
  p->pose_key.Refresh(t, character.center);
  if (!(motion == Vec3{})) ++impl_->solid_epoch;  // other characters meet it elsewhere
  p->resting = downward_only && grounded && Length(motion) < kRestMotion;
  p->rest_flags = mover.flags;
  p->rest_slope_limit = character.slopeLimit;
  p->rest_epoch = impl_->solid_epoch;
  return mover.flags;
}

}  // namespace hg
