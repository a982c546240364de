/*
 * Relays integers from scene wiring to a creature's animator, which is taken at creation so that
 * handlers of OnStartEvent already find it; without an animator the values are dropped.
 */
#include "actors/brach_anim_controller.h"

#include "actors/creature_helpers.h"
#include "core/anim/animator.h"

namespace hg {

void BrachAnimController::OnCreate() {
  TakeOwn(*this, myAnim);
}

void BrachAnimController::OnFirstFrame() {
  OnStartEvent.Fire();
}

void BrachAnimController::OnSetStateForState(int stateNum) {
  Set("State", stateNum);
}

void BrachAnimController::OnSetStateIdle(int stateNum) {
  Set("Idle", stateNum);
}

void BrachAnimController::Set(const char* parameter, int value) {
  if (Animator* anim = myAnim.get()) anim->SetInteger(parameter, value);
}

}  // namespace hg
