/*
 * Keeps one state per named clip, with its own play position and enabled flag, and poses the
 * object's transforms from the enabled states. Play and CrossFade only switch states on and off;
 * the pose changes when Advance or Sample next runs ApplyState. States are applied in list order,
 * so where two layers drive the same transform the later state wins. The fading state is
 * remembered by index, because adding a clip can reallocate the list and leave pointers into it
 * dangling.
 */
#include "core/anim/clip_player.h"

#include <string>

#include "core/anim/animation_system.h"
#include "core/log/log.h"
#include "core/scene/engine.h"

namespace hg {

void ClipPlayer::OnCreate() {
  EnsureStates();
}

void ClipPlayer::OnEnabled() {
  engine().system<AnimationSystem>().Add(*this);
  if (playAutomatically && clip != nullptr) Play(clip->name());
}

// States keep their enabled flag and time here, so a clip that was playing resumes from the same
// position after re-enabling, unless the automatic play stops it.
void ClipPlayer::OnDisabled() {
  // findSystem: the engine may be shutting down, and a service is not worth creating to leave it.
  if (AnimationSystem* system = engine().findSystem<AnimationSystem>()) system->Remove(*this);
}

void ClipPlayer::EnsureStates() {
  // The clip list is plain data that code or scene loading may change after creation, so every
  // lookup first picks up clips that have no state yet.
  auto add_missing = [this](const AnimationClip* c) {
    // The first clip of a name wins: another clip with that name gets no state here. AddClip is
    // the way to re-point one.
    if (c == nullptr || state(c->name()) != nullptr) return;
    states_.push_back({c->name(), c});
    fade_from_.Reserve(c->tracks.size());
  };
  for (const AnimationClip* c : clips) add_missing(c);
  add_missing(clip);
}

void ClipPlayer::set_clip(const AnimationClip* c) {
  clip = c;
  EnsureStates();
}

// Re-pointing keeps the state's time, layer and enabled flag. If that state was fading, the
// snapshot still belongs to the old clip, so ApplyClip shows the new one unblended.
void ClipPlayer::AddClip(const AnimationClip* c, std::string name) {
  if (c == nullptr) return;
  fade_from_.Reserve(c->tracks.size());
  for (AnimationState& s : states_) {
    if (s.name == name) {
      s.clip = c;
      return;
    }
  }
  states_.push_back({std::move(name), c});
}

AnimationState* ClipPlayer::state(std::string_view name) {
  for (AnimationState& s : states_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const AnimationState* ClipPlayer::state(std::string_view name) const {
  for (const AnimationState& s : states_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

bool ClipPlayer::Play() {
  return clip != nullptr && Play(clip->name());
}

bool ClipPlayer::Play(const std::string& name) {
  EnsureStates();
  AnimationState* target = state(name);
  if (target == nullptr) {
    Log::Warning("ClipPlayer on '" + sceneObject().name() + "' has no clip named '" + name + "'");
    return false;
  }
  StopLayerExcept(target->layer, target);
  fade_state_ = -1;  // an instant play ends any fade
  target->enabled = true;
  return true;
}

void ClipPlayer::CrossFade(const std::string& name, float fade_seconds) {
  if (fade_seconds <= 0) {
    Play(name);
    return;
  }
  EnsureStates();
  AnimationState* target = state(name);
  if (target == nullptr) {
    Play(name);  // same warning
    return;
  }
  const int index = static_cast<int>(target - states_.data());
  // A target that is already enabled skips the capture, so calling this every frame neither
  // restarts its fade nor changes the fade's length.
  if (!target->enabled) {
    fade_from_.Capture(*target->clip, transform());
    fade_state_ = index;
    fade_elapsed_ = 0;
    fade_length_ = fade_seconds;
  }
  // The fade set up above survives this call because the target is the one state it leaves alone.
  StopLayerExcept(target->layer, target);
  target->enabled = true;
}

void ClipPlayer::Stop() {
  for (AnimationState& s : states_) {
    s.enabled = false;
    s.time = 0;
  }
  fade_state_ = -1;
}

void ClipPlayer::Stop(std::string_view name) {
  AnimationState* s = state(name);
  if (s == nullptr) return;
  s->enabled = false;
  s->time = 0;
  if (fade_state_ == static_cast<int>(s - states_.data())) fade_state_ = -1;
}

bool ClipPlayer::isPlaying() const {
  for (const AnimationState& s : states_) {
    if (s.enabled) return true;
  }
  return false;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
  const AnimationState* s = state(name);
  return s != nullptr && s->enabled;
}

void ClipPlayer::StopLayerExcept(int layer, const AnimationState* keep) {
  for (AnimationState& s : states_) {
    if (&s == keep || s.layer != layer) continue;
    s.enabled = false;
    s.time = 0;
    if (fade_state_ == static_cast<int>(&s - states_.data())) fade_state_ = -1;
  }
}

void ClipPlayer::ApplyState(AnimationState& s, bool finished) {
  // The division is only reached during a fade, and CrossFade hands lengths of 0 or less to Play,
  // so the divisor is not 0.
  const bool fading = fade_state_ == static_cast<int>(&s - states_.data());
  // A clip that ends mid-fade lands exactly on its last frame rather than part-way there.
  const float weight = fading && !finished ? Saturate(fade_elapsed_ / fade_length_) : 1.0f;
  ApplyClip(*s.clip, SampleTime(*s.clip, s.time), transform(), weight,
            fading ? &fade_from_ : nullptr);
}

void ClipPlayer::Sample() {
  for (AnimationState& s : states_) {
    if (s.enabled) ApplyState(s, false);
  }
}

void ClipPlayer::Advance(float dt) {
  if (fade_state_ >= 0) fade_elapsed_ += dt;
  for (AnimationState& s : states_) {
    if (!s.enabled) continue;
    s.time += dt * s.speed;
    // Reverse play ends at 0 instead of at the length. With length 2, speed 1 and time 1.9, a dt
    // of 0.2 gives 2.1: SampleTime clamps that to 2, the last frame is shown, and only then is the
    // time rewound.
    const bool finished = !s.clip->loop && (s.speed >= 0 ? s.time >= s.clip->length : s.time <= 0);
    ApplyState(s, finished);
    if (finished) {
      if (fade_state_ == static_cast<int>(&s - states_.data())) fade_state_ = -1;
      s.enabled = false;
      s.time = 0;
    }
  }
  // Checked after posing, so the frame that completes the fade is still drawn through it at weight
  // 1. A fade of 0.25 with dt 0.125 gives weights 0.5 and 1, then ends.
  if (fade_state_ >= 0 && fade_elapsed_ >= fade_length_) fade_state_ = -1;
}

}  // namespace hg
