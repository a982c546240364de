/*
 * Path requests, warps and registration go to the engine's NavigationSystem; the agent itself
 * answers from its stored path state and can clear it.
 */
#include "core/nav/nav_agent.h"

#include "core/nav/navigation_system.h"
#include "core/scene/engine.h"

namespace hg {

bool NavAgent::SetDestination(Vec3 target) {
  return engine().system<NavigationSystem>().RequestPath(*this, target);
}

Vec3 NavAgent::destination() const {
  return has_destination_ ? destination_ : transform().position();
}

float NavAgent::remainingDistance() const {
  // Tested before has_path_, so an agent still walking its old path does not look arrived while a
  // new one is pending.
  if (pending_ || path_failed_) return kInfinity;
  if (!has_path_) return 0;
  float total = 0;
  Vec3 from = position_;
  for (size_t i = next_corner_; i < corners_.size(); ++i) {
    total += Distance(from, corners_[i]);
    from = corners_[i];
  }
  return total;
}

bool NavAgent::Warp(Vec3 position) {
  return engine().system<NavigationSystem>().Warp(*this, position);
}

// Leaves stopped_ alone: a stopped agent stays stopped for its next path.
void NavAgent::ResetPath() {
  has_destination_ = false;
  pending_ = false;
  path_failed_ = false;
  has_path_ = false;
  corners_.clear();
  next_corner_ = 0;
  velocity_ = {};
  current_speed_ = 0;
}

void NavAgent::OnEnabled() {
  corners_.reserve(64);
  engine().system<NavigationSystem>().AddAgent(*this);
}

void NavAgent::OnDisabled() {
  if (auto* nav = engine().findSystem<NavigationSystem>()) nav->RemoveAgent(*this);
}

}  // namespace hg
