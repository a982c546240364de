/*
 * Runs a controller's state machine on one object: parameters decide the transitions, and the
 * current state's clip is applied to the transform. While enabled, the animator is listed in the
 * AnimationSystem, which calls Advance to move time, take at most one transition and sample. Since
 * `controller` can be reassigned from outside, Bind runs first in Advance, Play and the parameter
 * calls to bring the values, state and time in line with it.
 */
#include "core/anim/animator.h"

#include <algorithm>

#include "core/anim/animation_system.h"
#include "core/log/log.h"
#include "core/scene/engine.h"

namespace hg {

void Animator::OnCreate() {
  Bind();
}

void Animator::OnEnabled() {
  engine().system<AnimationSystem>().Add(*this);
}

void Animator::OnDisabled() {
  if (AnimationSystem* system = engine().findSystem<AnimationSystem>()) system->Remove(*this);
}

void Animator::Bind() {
  // Compares pointers only, so a controller whose parameters are edited in place is not bound
  // again and values_ keeps its old size.
  if (bound_ == controller) return;
  bound_ = controller;
  values_.clear();
  state_ = -1;
  time_ = 0;
  fade_length_ = 0;
  if (controller == nullptr) return;
  // values_ runs parallel to the controller's parameters, so an index from FindParameter fits
  // both.
  for (const AnimatorParameter& p : controller->parameters) values_.push_back(p.defaultValue);
  for (const AnimatorStateDef& s : controller->states) {
    if (s.clip != nullptr) fade_from_.Reserve(s.clip->tracks.size());
  }
  state_ = controller->DefaultStateIndex();
}

int* Animator::Parameter(std::string_view name) {
  Bind();
  const int index = controller != nullptr ? controller->FindParameter(name) : -1;
  // The pointer leads into values_, so it must not be kept past a Bind to another controller.
  return index < 0 ? nullptr : &values_[static_cast<size_t>(index)];
}

void Animator::WarnOnce(std::string_view what, std::string_view name) {
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.emplace_back(name);
  Log::Warning("Animator on '" + sceneObject().name() + "' has no " + std::string(what) + " '" +
               std::string(name) + "'");
}

void Animator::SetInteger(std::string_view name, int value) {
  if (int* p = Parameter(name)) {
    *p = value;
  } else {
    WarnOnce("parameter", name);
  }
}

int Animator::GetInteger(std::string_view name) {
  if (const int* p = Parameter(name)) return *p;
  WarnOnce("parameter", name);
  return 0;
}

void Animator::Play(const std::string& state_name) {
  Bind();
  const int index = controller != nullptr ? controller->FindState(state_name) : -1;
  if (index < 0) {
    WarnOnce("state", state_name);
    return;
  }
  // Playing the current state does not restart it; another state is entered without a blend.
  if (index != state_) EnterState(index, 0);
}

std::string_view Animator::currentStateName() const {
  // state_ indexes the bound controller's states, so a newly assigned controller has no current
  // state until the next Bind.
  if (controller == nullptr || controller != bound_ || state_ < 0) return {};
  return controller->states[static_cast<size_t>(state_)].name;
}

float Animator::normalizedTime() const {
  if (controller == nullptr || state_ < 0) return 0;
  const AnimationClip* clip = controller->states[static_cast<size_t>(state_)].clip;
  // A state with nothing to play counts as finished, so an exitTime of 0.9 does not hold it back.
  if (clip == nullptr || clip->length <= 0) return 1;
  return time_ / clip->length;
}

void Animator::EnterState(int index, float blend_seconds) {
  const AnimationClip* clip = controller->states[static_cast<size_t>(index)].clip;
  // The pose must be captured before the new clip first writes to the transform.
  if (blend_seconds > 0 && clip != nullptr) {
    fade_from_.Capture(*clip, transform());
    fade_elapsed_ = 0;
    fade_length_ = blend_seconds;
  } else {
    fade_length_ = 0;
  }
  state_ = index;
  time_ = 0;
}

bool Animator::Applies(const AnimatorTransition& t, int to) const {
  if (to < 0) return false;
  // Without the `to == state_` test, an any-state transition would re-enter its own target each
  // frame its conditions hold, resetting time to 0.
  if (t.fromAnyState() ? to == state_ : controller->FindState(t.from) != state_) return false;
  if (t.exitTime >= 0 && normalizedTime() < t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions) {
    const int p = controller->FindParameter(c.parameter);
    if (p < 0 || !c.Holds(values_[static_cast<size_t>(p)])) return false;
  }
  return true;
}

void Animator::Advance(float dt) {
  Bind();
  if (state_ < 0) return;
  const float step = dt * speed;
  // The state's speed affects the clip but not the blend: with dt 0.1, speed 2 and state speed
  // 0.5, time_ grows by 0.1 and fade_elapsed_ by 0.2.
  time_ += step * controller->states[static_cast<size_t>(state_)].speed;
  fade_elapsed_ += step;
  for (const AnimatorTransition& t : controller->transitions) {
    const int to = controller->FindState(t.to);
    if (!Applies(t, to)) continue;
    EnterState(to, t.duration);
    break;  // one transition per frame, so chains settle over frames as data intends
  }
  // Looked up after the transitions, as state_ may have just changed.
  const AnimationClip* clip = controller->states[static_cast<size_t>(state_)].clip;
  if (clip == nullptr) return;
  // With a 0.25 s blend, 0.1 s elapsed gives weight 0.4; once the length is reached, the clip
  // applies fully.
  const bool fading = fade_length_ > 0 && fade_elapsed_ < fade_length_;
  ApplyClip(*clip, SampleTime(*clip, time_), transform(),
            fading ? Saturate(fade_elapsed_ / fade_length_) : 1.0f, fading ? &fade_from_ : nullptr);
}

}  // namespace hg
