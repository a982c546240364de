/*
 * Sends a creature's agent to the player every frame and picks its animation from the measured
 * distance, after a single delayed search by tag.
 */
#include "actors/follow_target_ai.h"

#include "actors/creature_helpers.h"
#include "core/anim/animator.h"
#include "core/log/log.h"
#include "core/nav/nav_agent.h"
#include "core/scene/engine.h"
#include "core/util/number_text.h"

namespace hg {
namespace {

constexpr float kFindDelay = 1;

}  // namespace

void FollowTargetAI::OnFirstFrame() {
  agent = sceneObject().Find<NavAgent>();
  TakeOwn(*this, myAnim);
  if (NavAgent* a = agent.get()) a->stoppingDistance = stoppingDistance;
  CallLater("FindPlayer", kFindDelay);
}

void FollowTargetAI::FindPlayer() {
  player = engine().FindByTag("Player");
  if (NavAgent* a = agent.get()) a->autoBraking = false;
  if (const Animator* anim = myAnim.get())
    Log::Info("Anim Speed after: " + GeneralText(anim->speed));
}

void FollowTargetAI::OnFrame() {
  if (const SceneObject* target = player.get()) {
    if (NavAgent* a = agent.get()) a->SetDestination(target->transform().position());
    distance = DistanceBetween(*target, sceneObject());
  }
  // Runs without a player too, on the last stored distance. The initial 100 gives 1 for a
  // stoppingDistance up to 100, so the creature plays as moving before the search.
  if (Animator* anim = myAnim.get()) anim->SetInteger("ABC", distance < stoppingDistance ? 0 : 1);
}

}  // namespace hg
