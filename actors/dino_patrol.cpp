/*
 * Switches a creature between attack, chase and patrol by its distance to the player. OnFirstFrame
 * collects the agent and animator and schedules FindPlayer; OnFrame then waits for a player and
 * for attackMode. The distance it stores decides between Chase and Patrol, and Chase reads it
 * again to tell attacking from chasing. Patrol walks the waypoints through GotoNextPoint, with
 * destPoint carried between frames.
 */
#include "actors/dino_patrol.h"

#include "actors/creature_helpers.h"
#include "core/anim/animator.h"
#include "core/log/log.h"
#include "core/nav/nav_agent.h"
#include "core/scene/engine.h"

namespace hg {
namespace {

// A waypoint is reached this much beyond the attack distance.
constexpr float kWaypointSlack = 5;
constexpr float kFindAgainSeconds = 1;

}  // namespace

void DinoPatrol::OnFirstFrame() {
  agent = sceneObject().Find<NavAgent>();
  TakeOwn(*this, myAnim);
  if (NavAgent* a = agent.get()) a->autoBraking = false;
  CallLater("FindPlayer", attackAfter);
  if (NavAgent* a = agent.get()) a->stoppingDistance = attackDistance;
}

void DinoPatrol::OnFrame() {
  const SceneObject* target = player.get();
  if (target == nullptr || !attackMode) return;
  distance = DistanceBetween(*target, sceneObject());
  if (distance < attackRadius) {
    Chase(*target);
  } else {
    Patrol();
  }
}

void DinoPatrol::Chase(const SceneObject& target) {
  if (NavAgent* a = agent.get()) a->SetDestination(target.transform().position());
  if (distance < attackDistance) {
    Log::Info(AnimationState);
    SetState(2);
  } else {
    Log::Info(AnimatorText());
    SetState(1);
  }
}

void DinoPatrol::Patrol() {
  if (points.empty()) {
    SetState(0);  // the agent keeps its last destination
    return;
  }
  SetState(1);
  const NavAgent* a = agent.get();
  if (a == nullptr || a->pathPending()) return;
  // With an attackDistance of 3, a waypoint counts as reached below 8 units.
  if (a->remainingDistance() < attackDistance + kWaypointSlack) GotoNextPoint();
}

void DinoPatrol::GotoNextPoint() {
  if (points.empty()) return;
  const size_t index = static_cast<size_t>(destPoint) % points.size();
  const SceneObject* waypoint = points[index].get();
  NavAgent* a = agent.get();
  if (waypoint != nullptr && a != nullptr) a->SetDestination(waypoint->transform().position());
  // Moves on even when the waypoint is gone, so a missing one cannot stall the loop. With three
  // points, index 2 wraps to 0.
  destPoint = static_cast<int>((index + 1) % points.size());
}

void DinoPatrol::FindPlayer() {
  if (!player) player = engine().FindByTag("Player");
  if (!player && !IsCallPending("FindPlayer")) CallLater("FindPlayer", kFindAgainSeconds);
}

void DinoPatrol::SetState(int value) {
  if (Animator* anim = myAnim.get()) anim->SetInteger(AnimationState, value);
}

const std::string& DinoPatrol::AnimatorText() {
  const Animator* anim = myAnim.get();
  const bool live = anim != nullptr;
  // Rebuilds the text only when the reference or its liveness changes, which spares chase frames a
  // new string each time.
  if (!(described_ == myAnim) || described_live_ != live) {
    described_ = myAnim;
    described_live_ = live;
    description_ = live ? anim->sceneObject().name() + " (Animator)" : "null";
  }
  return description_;
}

}  // namespace hg
