#pragma once
// The physics engine service: owns the Bullet world, keeps it in step with the scene's colliders
// and rigid bodies, delivers trigger and collision contacts in the fixed step, answers ray casts
// and sends pointer-over to the collider under the pointer.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "core/physics/contact.h"
#include "core/scene/engine_system.h"

namespace hg {

class Engine;
class SceneObject;
class Collider;
class RigidBody;
class CharacterBody;
struct ContactPair;
namespace physics_detail {
struct ColliderProxy;
struct BodyProxy;
}  // namespace physics_detail

/// Every layer.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

/// Whether a query counts trigger colliders.
enum class TriggerHits { UseGlobal, Collide, Ignore };

/// Answers true while the pointer is over UI, so the scene must not see it. Set by the UI system.
using PointerOverGate = std::function<bool()>;

class PhysicsWorld final : public EngineSystem {
 public:
  /// The Bullet side; defined in the sources only.
  struct Impl;
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Runs after the UI in the pointer phase, so the UI's answer for this frame is current.
  int order() const override { return service_order::kPhysics; }
  void FixedStep(float dt) override;
  void PointerPhase() override;

  /// Nearest hit along the ray within `max_distance`, on the layers of `layer_mask`. Queries see
  /// poses as of the last physics step, plus colliders created since (see SyncTransforms).
  bool Raycast(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask, RayHit& hit,
               TriggerHits triggers = TriggerHits::UseGlobal);
  /// Pushes every transform's current pose into the physics world now (queries after a script
  /// moved colliders in the same frame).
  void SyncTransforms();

  /// Whether ray casts hit trigger colliders by default (true).
  bool queriesHitTriggers() const { return queries_hit_triggers_; }
  void set_queriesHitTriggers(bool on) { queries_hit_triggers_ = on; }
  Vec3 gravity() const { return gravity_; }
  void set_gravity(Vec3 g);

  /// The pointer-over ray skips the scene while this says the pointer is over UI.
  void set_pointerOverGate(PointerOverGate gate) { pointer_gate_ = std::move(gate); }
  /// Vertical field of view of the main camera for the pointer ray, degrees (60). The camera is
  /// the live camera with `main` set; the render state may update this every frame.
  void set_pointerFieldOfView(float degrees) { pointer_fov_ = degrees; }
  float pointerFieldOfView() const { return pointer_fov_; }

  // --- Used by the component kinds ---
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  /// Body state reads and writes go through the simulated body while one exists.
  Vec3 BodyVelocity(const RigidBody& body, bool angular) const;
  void SetBodyVelocity(RigidBody& body, Vec3 v, bool angular);
  /// Moves a character body; see CharacterBody::Move. Sees static colliders and triggers where
  /// their transforms are at the call, rigid bodies as of the last step.
  uint8_t MoveCharacter(CharacterBody& character, Vec3 delta, bool& grounded, Vec3& motion);
  /// Live colliders, in registration order (for the navmesh build and tools).
  std::vector<Collider*> colliders() const;

 private:
  bool RaycastFrom(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask,
                   RayHit& hit, TriggerHits triggers, const SceneObject* skip_root);
  void ApplyStructure();
  void BindCollider(physics_detail::ColliderProxy& proxy);
  void RebuildBody(physics_detail::BodyProxy& body);
  void SyncBodies(float dt);
  void SyncColliders();
  /// Puts the solid colliders that have their own Bullet object (statics, characters) where
  /// their transforms are now, broadphase boxes included; shape changes and triggers wait for
  /// the step.
  void SyncObjectPoses();
  void CollectContacts();
  void DeliverContacts();
  void Deliver(Collider& receiver, Collider& other, const ContactPair& pair, bool enter);

  Engine* engine_;
  std::unique_ptr<Impl> impl_;
  bool queries_hit_triggers_ = true;
  Vec3 gravity_{0, -9.81f, 0};
  PointerOverGate pointer_gate_;
  float pointer_fov_ = 60;
  bool dispatching_ = false;
};

}  // namespace hg
