#pragma once
// The navigation engine service: bakes a navmesh from the scene's static colliders when a scene
// has loaded, and moves every enabled NavAgent along its path each frame.

#include <memory>
#include <vector>

#include "core/nav/nav_mesh.h"
#include "core/scene/engine_system.h"

namespace hg {

class Engine;
class NavAgent;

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
  int order() const override { return service_order::kNavigation; }

  /// Bakes from the enabled, solid colliders that cannot move (no rigid body, no character
  /// body, not on an object with a NavAgent or below one). Returns whether a mesh exists;
  /// without walkable geometry the scene simply has none (agents then cannot move).
  bool BuildNavMesh();
  const NavMesh* navMesh() const { return mesh_.get(); }
  NavBuildSettings& buildSettings() { return settings_; }

  /// The mesh point nearest `position` within `max_distance` across and the bake height up and
  /// down.
  bool SamplePosition(Vec3 position, float max_distance, Vec3& hit) const;

  // --- Used by NavAgent ---
  void AddAgent(NavAgent& agent);
  void RemoveAgent(NavAgent& agent);
  bool RequestPath(NavAgent& agent, Vec3 target);
  bool Warp(NavAgent& agent, Vec3 position);

 private:
  void Place(NavAgent& agent, Vec3 position);
  void ComputePath(NavAgent& agent);
  void Steer(NavAgent& agent, float dt);
  void Turn(NavAgent& agent, float dt);
  Vec3 OnSurface(NavAgent& agent, Vec3 pos);

  Engine* engine_;
  NavBuildSettings settings_;
  std::unique_ptr<NavMesh> mesh_;
  std::vector<NavAgent*> agents_;  // registered while enabled; they unregister on disable
  bool warned_no_mesh_ = false;
  TriangleSoup soup_;
};

}  // namespace hg
