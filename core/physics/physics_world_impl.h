#pragma once
// Internal to core/physics: the Bullet side of PhysicsWorld, shared by its source files.

#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "core/physics/collider.h"
#include "core/physics/contact_tracker.h"
#include "core/physics/physics_world.h"
#include "core/physics/pose_key.h"

namespace hg::physics_detail {

// Broadphase groups: a pair forms only when at least one side can move, so static props never
// touch each other (no contacts at load, no wasted narrow phase).
inline constexpr int kStaticGroup = 1;
inline constexpr int kMovingGroup = 2;
// What a Bullet object's user index says its user pointer is.
inline constexpr int kColliderTag = 1;
inline constexpr int kBodyTag = 2;
// Gap kept between a character's capsule and what it touches, metres.
inline constexpr float kSkin = 0.01f;
// Colliding pairs count as touching up to this separation (covers a character's skin gap).
inline constexpr float kTouchDistance = 0.02f;

struct BodyProxy;

struct ColliderProxy {
  Collider* collider = nullptr;
  BodyProxy* body = nullptr;
  bool trigger = false;
  bool character = false;
  std::unique_ptr<btCollisionShape> shape;
  /// The collider's own Bullet object; null for a solid collider that is a child of a body.
  std::unique_ptr<btCollisionObject> object;
  int child = -1;
  ColliderShape built_shape{};
  Vec3 built_scale{};
  Vec3 pose_position{};
  Quat pose_rotation{};
  /// The transform chain when pose_position was last read: syncs skip a collider it still fits.
  PoseKey pose_key;
  /// A move-time sync found a new world scale; the next step rebuilds the shape.
  bool rescale = false;
  /// Its Bullet object was placed anew since the last step's narrow phase.
  bool moved = true;
  /// Characters only: the last move settled on the ground with no horizontal part, in the world
  /// state `rest_epoch`. A downward move from the same place in the same state ends the same way.
  bool resting = false;
  uint8_t rest_flags = 0;
  float rest_slope_limit = 0;
  uint64_t rest_epoch = 0;
};

struct BodyProxy {
  RigidBody* body = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> placeholder;  // for a body without solid colliders
  std::unique_ptr<btRigidBody> rb;
  std::vector<ColliderProxy*> children;  // index = child index in the compound
  /// Shapes of children that left, kept until the compound that still points at them is rebuilt.
  std::vector<std::unique_ptr<btCollisionShape>> retired_shapes;
  bool dirty = true;
  bool kinematic = false;
  float mass = 0;
  bool gravity = true;
  bool freeze = false;
  Vec3 written_position{};
  Quat written_rotation{};
  /// Its pose or its compound changed since the last step's narrow phase.
  bool moved = true;
};

inline btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(Vec3 p, Quat q) {
  return btTransform(ToBt(q), ToBt(p));
}

/// A Bullet shape for a world-scaled collider shape.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape);
/// The narrow phase, except for pairs whose two sides stood still since the last step: those
/// keep that step's contact points, which the same poses would give again.
void NearUnlessResting(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                       const btDispatcherInfo& info);
/// World shape and pose of a collider as its Bullet object holds it (a character's differs).
WorldShape PoseOf(const Collider& c, bool character);
/// The collider that a Bullet object (and, for a body's compound, a child index) stands for.
Collider* Resolve(const btCollisionObject* object, int child);

}  // namespace hg::physics_detail

namespace hg {

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btGhostPairCallback ghost_callback;

  std::vector<std::unique_ptr<physics_detail::ColliderProxy>> colliders;
  std::vector<std::unique_ptr<physics_detail::BodyProxy>> bodies;
  std::vector<physics_detail::ColliderProxy*> triggers;
  bool structure_dirty = false;
  /// Counts changes that a character's move can meet: a solid collider or body that moved, came
  /// or went. A standing character whose world is in the same state needs no sweep.
  uint64_t solid_epoch = 1;

  ContactTracker tracker;
  std::vector<ContactPair> entered;  // being delivered
  std::vector<ContactPair> left;
  btManifoldArray manifolds;
};

}  // namespace hg
