#include "core/anim/animation_system.h"

#include <algorithm>

#include "core/anim/animator.h"
#include "core/anim/clip_player.h"
#include "core/scene/pointer_list.h"

namespace hg {

AnimationSystem::AnimationSystem(Engine& /*engine*/) {
  players_.reserve(64);
  animators_.reserve(64);
}

void AnimationSystem::Add(ClipPlayer& player) {
  AddOnce(players_, player);
}

void AnimationSystem::Remove(ClipPlayer& player) {
  RemoveItem(players_, player);
}

void AnimationSystem::Add(Animator& animator) {
  AddOnce(animators_, animator);
}

void AnimationSystem::Remove(Animator& animator) {
  RemoveItem(animators_, animator);
}

void AnimationSystem::Advance(float scaled_dt, float /*real_dt*/) {
  // Players run no game code, so the lists cannot change while they are walked.
  for (ClipPlayer* p : players_) p->Advance(scaled_dt);
  for (Animator* a : animators_) a->Advance(scaled_dt);
}

}  // namespace hg
