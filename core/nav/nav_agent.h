#pragma once
// A walker that follows navmesh paths: give it a destination and it walks there each frame,
// writing its object's position (feet on the mesh) and turning it to face where it goes.

#include <cstdint>
#include <limits>
#include <vector>

#include "core/scene/game_component.h"

namespace hg {

class NavigationSystem;

/// Paths are computed on the frame after SetDestination (`pathPending` until then), while the
/// agent keeps following its previous path. Agents do not avoid each other. Moving the object's
/// transform from a script teleports the agent (as Warp does).
class NavAgent : public GameComponent {
 public:
  /// Top speed, metres per second.
  float speed = 3.5f;
  /// Turning speed, degrees per second.
  float angularSpeed = 120;
  /// Speeding up and braking, metres per second squared.
  float acceleration = 8;
  /// The agent stops once its remaining path is this short.
  float stoppingDistance = 0;
  /// Slows down so as to stop at the stopping distance; without it the agent arrives at speed and
  /// stops dead (never overshooting).
  bool autoBraking = true;
  float radius = 0.5f;
  float height = 2;
  /// Turn the object to face the direction of travel.
  bool updateRotation = true;

  /// Asks for a path to `target`. False (and a warning, once) when the scene has no navmesh.
  bool SetDestination(Vec3 target);
  /// The last destination asked for (the agent's position when none was).
  Vec3 destination() const;
  void set_destination(Vec3 target) { SetDestination(target); }
  /// A stopped agent keeps its path and destination but does not move.
  bool isStopped() const { return stopped_; }
  void set_isStopped(bool stopped) { stopped_ = stopped; }
  /// True from SetDestination until the path is computed on a later frame.
  bool pathPending() const { return pending_; }
  bool hasPath() const { return has_path_; }
  /// Length of the path still to walk. Infinity while a path is pending or when none could be
  /// found; 0 before any destination was set. For an unreachable target, the path to the
  /// nearest reachable point.
  float remainingDistance() const;
  /// World velocity of the last frame's movement, metres per second.
  Vec3 velocity() const { return velocity_; }
  /// The agent stands on the navmesh.
  bool isOnNavMesh() const { return on_mesh_; }
  /// Puts the agent at the mesh point nearest `position`, dropping its path. False when no
  /// mesh point is near.
  bool Warp(Vec3 position);
  /// Drops the path and destination; the agent stops.
  void ResetPath();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class NavigationSystem;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  Vec3 destination_{};
  bool has_destination_ = false;
  bool stopped_ = false;
  bool pending_ = false;
  bool path_failed_ = false;
  int64_t pending_since_ = 0;  // frame of the oldest unserved request
  bool has_path_ = false;
  std::vector<Vec3> corners_;
  size_t next_corner_ = 0;
  Vec3 velocity_{};
  float current_speed_ = 0;
  bool on_mesh_ = false;
  uint64_t poly_ = 0;
  Vec3 position_{};  // on the mesh; also what was last written to the transform
};

}  // namespace hg
