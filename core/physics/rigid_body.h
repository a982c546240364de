#pragma once
// A body that the physics simulation moves: gravity, forces, impulses, velocity and drag. Its
// colliders are those on its own object and its descendants that have no nearer rigid body.

#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

class PhysicsWorld;
namespace physics_detail {
struct BodyProxy;
}

/// How Push applies its vector.
enum class PushKind {
  /// Newtons, spread over the next physics step (mass matters).
  Force,
  /// Metres per second squared over the next physics step (mass ignored).
  Acceleration,
  /// An instant change of momentum, newton seconds (velocity changes by force / mass at once).
  Impulse,
  /// An instant change of velocity, metres per second (mass ignored).
  VelocityChange,
};

/// Dynamic bodies write their pose back to the transform after each physics step; a script that
/// moves the transform of a dynamic body teleports it. Kinematic bodies follow their transform.
class RigidBody : public GameComponent {
 public:
  /// Kilograms; values below 0.001 are treated as 0.001.
  float mass = 1;
  /// Linear drag: each step the velocity is scaled by max(0, 1 - drag * step).
  float drag = 0;
  /// The same for the angular velocity.
  float angularDrag = 0.05f;
  bool useGravity = true;
  /// Moved only by its transform; forces and gravity are ignored, dynamic bodies are pushed.
  bool isKinematic = false;
  /// Keeps the body upright: collisions and forces never turn it.
  bool freezeRotation = false;

  /// World-space velocity, metres per second.
  Vec3 velocity() const;
  void set_velocity(Vec3 v);
  /// World-space angular velocity, radians per second.
  Vec3 angularVelocity() const;
  void set_angularVelocity(Vec3 w);

  /// Adds a force in world axes.
  void Push(Vec3 force, PushKind mode = PushKind::Force);
  /// Adds a force in the body's own axes (its object's rotation).
  void AddRelativeForce(Vec3 force, PushKind mode = PushKind::Force);
  /// The force and acceleration queued for the next step, world axes (acceleration, m/s²).
  Vec3 pendingAcceleration() const { return pending_acceleration_; }

  /// True while the body takes part in the simulation (enabled on an active object).
  bool simulated() const { return proxy_ != nullptr; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;
  float effectiveMass() const { return mass < 0.001f ? 0.001f : mass; }
  physics_detail::BodyProxy* proxy_ = nullptr;  // owned by the world while registered
  Vec3 velocity_{};                             // used while no simulated body exists
  Vec3 angular_velocity_{};
  Vec3 pending_acceleration_{};
};

}  // namespace hg
