#pragma once
// The navigation engine service: bakes a navmesh from the scene's static colliders when a scene
// has loaded, and moves every enabled NavMeshAgent along its path each frame.

#include <memory>
#include <vector>

#include "core/nav/nav_mesh.h"
#include "core/scene/engine_system.h"

namespace hg {

class Engine;
class NavMeshAgent;

class NavigationSystem final : public EngineSystem {
 public:
  explicit NavigationSystem(Engine& engine);
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  /// Rebuilds the navmesh for the scene just loaded.
  void SceneLoaded() override;
  /// Computes due paths and moves the agents by the scaled interval.
  void Advance(float scaled_dt, float real_dt) override;

  /// Bakes from the enabled, solid colliders that cannot move (no rigid body, no character
  /// body, not on an object with a NavMeshAgent or below one). Returns whether a mesh exists;
  /// without walkable geometry the scene simply has none (agents then cannot move).
  bool BuildNavMesh();
  const NavMesh* navMesh() const { return mesh_.get(); }
  NavBuildSettings& buildSettings() { return settings_; }

  /// The mesh point nearest `position` within `max_distance` across and the bake height up and
  /// down.
  bool SamplePosition(Vec3 position, float max_distance, Vec3& hit) const;

  // --- Used by NavMeshAgent ---
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  bool RequestPath(NavMeshAgent& agent, Vec3 target);
  bool Warp(NavMeshAgent& agent, Vec3 position);

 private:
  void Place(NavMeshAgent& agent, Vec3 position);
  void ComputePath(NavMeshAgent& agent);
  void Steer(NavMeshAgent& agent, float dt);
  void Turn(NavMeshAgent& agent, float dt);
  Vec3 OnSurface(NavMeshAgent& agent, Vec3 pos);

  Engine* engine_;
  NavBuildSettings settings_;
  std::unique_ptr<NavMesh> mesh_;
  std::vector<NavMeshAgent*> agents_;  // registered while enabled; they unregister on disable
  bool warned_no_mesh_ = false;
  TriangleSoup soup_;
};

}  // namespace hg
