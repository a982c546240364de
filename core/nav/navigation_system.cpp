#include "core/nav/navigation_system.h"

#include <algorithm>
#include <cmath>

#include "core/log/log.h"
#include "core/nav/nav_agent.h"
#include "core/physics/physics_world.h"
#include "core/scene/engine.h"

namespace hg {
namespace {

constexpr float kArrived = 1e-4f;
// A transform further than this from where the agent put it was moved by a script.
constexpr float kTeleportTolerance = 1e-3f;
constexpr float kSurfaceSlack = 0.05f;

float Approach(float current, float target, float max_delta) {
  return current < target ? std::min(target, current + max_delta)
                          : std::max(target, current - max_delta);
}

}  // namespace

NavigationSystem::NavigationSystem(Engine& engine) : engine_(&engine) {
  agents_.reserve(64);
}

NavigationSystem::~NavigationSystem() {
  for (NavAgent* a : agents_) a->on_mesh_ = false;
}

void NavigationSystem::SceneLoaded() {
  BuildNavMesh();
}

bool NavigationSystem::BuildNavMesh() {
  soup_.vertices.clear();
  soup_.triangles.clear();
  if (const PhysicsWorld* physics = engine_->findSystem<PhysicsWorld>()) {
    for (Collider* c : physics->colliders()) {
      // Only what never moves shapes the mesh: creatures' own colliders would wall them in.
      if (c->isVolume || c->movesOnItsOwn()) continue;
      if (c->sceneObject().FindInParents<NavAgent>() != nullptr) continue;
      AppendShape(c->worldShape(), soup_);
    }
  }
  std::string error;
  mesh_ = NavMesh::Build(soup_, settings_, error);
  if (!mesh_ && soup_.triangleCount() > 0) Log::Warning("Navmesh not built: " + error);
  warned_no_mesh_ = false;
  for (NavAgent* a : agents_) {
    a->ResetPath();
    Place(*a, a->transform().position());
  }
  return mesh_ != nullptr;
}

bool NavigationSystem::SamplePosition(Vec3 position, float max_distance, Vec3& hit) const {
  if (!mesh_) return false;
  uint64_t poly = 0;
  return mesh_->FindNearest(position, {max_distance, settings_.agentHeight, max_distance}, hit,
                            poly);
}

void NavigationSystem::AddAgent(NavAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
  agents_.push_back(&agent);
  Place(agent, agent.transform().position());
}

void NavigationSystem::RemoveAgent(NavAgent& agent) {
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
  agent.on_mesh_ = false;
}

void NavigationSystem::Place(NavAgent& agent, Vec3 position) {
  agent.position_ = position;
  agent.on_mesh_ = false;
  if (!mesh_) return;
  Vec3 snapped;
  uint64_t poly = 0;
  if (!mesh_->FindNearest(position, mesh_->snapExtents(), snapped, poly)) return;
  agent.on_mesh_ = true;
  agent.poly_ = poly;
  agent.position_ = snapped;
  agent.transform().set_position(snapped);
}

bool NavigationSystem::RequestPath(NavAgent& agent, Vec3 target) {
  if (!mesh_) {
    if (!warned_no_mesh_) {
      Log::Warning("SetDestination failed: the scene has no navmesh (agent '" + agent.name() +
                   "')");
      warned_no_mesh_ = true;
    }
    return false;
  }
  agent.destination_ = target;
  agent.has_destination_ = true;
  agent.path_failed_ = false;
  if (!agent.pending_) {
    // Repeated requests before the path is computed keep the first request's frame, so an
    // agent given a new destination every frame still gets paths.
    agent.pending_ = true;
    agent.pending_since_ = engine_->time().frameNumber;
  }
  return true;
}

bool NavigationSystem::Warp(NavAgent& agent, Vec3 position) {
  if (!mesh_) return false;
  Vec3 snapped;
  uint64_t poly = 0;
  if (!mesh_->FindNearest(position, mesh_->snapExtents(), snapped, poly)) return false;
  agent.ResetPath();
  Place(agent, snapped);
  return true;
}

void NavigationSystem::ComputePath(NavAgent& agent) {
  agent.pending_ = false;
  agent.next_corner_ = 0;
  const PathStatus status = mesh_->FindPath(agent.position_, agent.destination_, agent.corners_);
  agent.has_path_ = status != PathStatus::Failed;
  agent.path_failed_ = status == PathStatus::Failed;
}

void NavigationSystem::Advance(float scaled_dt, float /*real_dt*/) {
  if (!mesh_) return;
  const int64_t frame = engine_->time().frameNumber;
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavAgent& a = *agents_[i];
    const Vec3 at = a.transform().position();
    if (!a.on_mesh_ || Distance(at, a.position_) > kTeleportTolerance) {
      Place(a, at);
      if (!a.on_mesh_) continue;
      if (a.has_path_) ComputePath(a);  // the old corridor starts somewhere else now
    }
    if (a.pending_ && frame > a.pending_since_) ComputePath(a);
    Steer(a, scaled_dt);
  }
}

void NavigationSystem::Steer(NavAgent& a, float dt) {
  if (dt <= 0) return;
  if (!a.has_path_ || a.stopped_) {
    a.velocity_ = {};
    a.current_speed_ = 0;
    return;
  }
  const float room = a.remainingDistance() - a.stoppingDistance;
  if (room <= kArrived) {
    a.velocity_ = {};
    a.current_speed_ = 0;
    return;
  }
  float target = a.speed;
  // Braking distance at constant deceleration: v² = 2·a·d.
  if (a.autoBraking) target = std::min(target, std::sqrt(2 * a.acceleration * room));
  a.current_speed_ = Approach(a.current_speed_, target, a.acceleration * dt);
  float step = std::min(a.current_speed_ * dt, room);
  Vec3 pos = a.position_;
  // Walked across the ground: heights come from the surface, not from the corners.
  while (step > 1e-6f && a.next_corner_ < a.corners_.size()) {
    const Vec3 corner{a.corners_[a.next_corner_].x, pos.y, a.corners_[a.next_corner_].z};
    const float d = Distance(pos, corner);
    if (d <= step) {
      pos = corner;
      step -= d;
      ++a.next_corner_;
    } else {
      pos = pos + (corner - pos) * (step / d);
      step = 0;
    }
  }
  const Vec3 moved = OnSurface(a, pos);
  a.velocity_ = (moved - a.position_) / dt;
  a.position_ = moved;
  a.transform().set_position(moved);
  Turn(a, dt);
}

Vec3 NavigationSystem::OnSurface(NavAgent& a, Vec3 pos) {
  // The path's segments lie on the mesh already; the surface walk only tracks the polygon under
  // the agent and its height. Where it disagrees (a corner exactly on the mesh's rim), the
  // polygon is looked up afresh instead of letting the rim hold the agent back.
  const Vec3 surface = mesh_->MoveAlong(a.poly_, a.position_, pos);
  const float dx = surface.x - pos.x;
  const float dz = surface.z - pos.z;
  if (dx * dx + dz * dz < kSurfaceSlack * kSurfaceSlack) return {pos.x, surface.y, pos.z};
  Vec3 snapped;
  uint64_t poly = 0;
  if (mesh_->FindNearest(pos, mesh_->snapExtents(), snapped, poly)) {
    a.poly_ = poly;
    return {pos.x, snapped.y, pos.z};
  }
  return pos;
}

void NavigationSystem::Turn(NavAgent& a, float dt) {
  if (!a.updateRotation) return;
  const Vec3 flat{a.velocity_.x, 0, a.velocity_.z};
  if (Length(flat) < 1e-3f) return;
  Transform& t = a.transform();
  const Quat current = t.rotation();
  const Quat wanted = Quat::LookRotation(Normalized(flat));
  const float angle = Angle(current, wanted);
  const float max_turn = a.angularSpeed * dt;
  t.set_rotation(angle <= max_turn ? wanted : Slerp(current, wanted, max_turn / angle));
}

}  // namespace hg
