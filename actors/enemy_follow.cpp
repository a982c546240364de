/*
 * Chases or attacks the player by distance, once a delayed FindPlayer has set startBool. That
 * method reschedules itself until the tag search succeeds, while OnFrame does nothing without a
 * target. Each decision ends in SetState, which gives both animator references the same number.
 */
#include "actors/enemy_follow.h"

#include "actors/creature_helpers.h"
#include "core/anim/animator.h"
#include "core/nav/nav_agent.h"
#include "core/scene/engine.h"

namespace hg {
namespace {

constexpr float kStartDelay = 2;
constexpr float kFindAgainSeconds = 1;
constexpr float kAttackBelow = 10;
constexpr float kChaseUpTo = 50;

}  // namespace

void enemyfollow::OnFirstFrame() {
  TakeOwn(*this, myAnim);
  TakeOwn(*this, AnimDime);
  nma = sceneObject().Find<NavAgent>();
  nma2 = sceneObject().Find<NavAgent>();
  CallLater("FindPlayer", kStartDelay);
}

void enemyfollow::FindPlayer() {
  startBool = true;
  if (!player) player = engine().FindByTag("Player");
  // The pending check keeps a second call from queuing another retry beside the first.
  if (!player && !IsCallPending("FindPlayer")) CallLater("FindPlayer", kFindAgainSeconds);
}

void enemyfollow::OnFrame() {
  if (!startBool) return;
  const SceneObject* target = player.get();
  if (target == nullptr) return;
  const float d = DistanceBetween(*target, sceneObject());
  // The comparisons are strict: exactly 50 units still chases, and exactly 10 chases instead of
  // attacking.
  if (d > kChaseUpTo || isActive) return;
  if (d < kAttackBelow) {
    SetState(2);
    return;
  }
  const Vec3 at = target->transform().position();
  if (NavAgent* a = nma.get()) a->SetDestination(at);
  if (NavAgent* a = nma2.get()) a->SetDestination(at);
  SetState(1);
}

void enemyfollow::SetState(int value) {
  if (Animator* anim = myAnim.get()) anim->SetInteger("RexAnim", value);
  if (Animator* anim = AnimDime.get()) anim->SetInteger("dimeint", value);
}

}  // namespace hg
