#pragma once
// A player of named animation clips on one object: play, cross-fade, play position.

#include <string>
#include <string_view>
#include <vector>

#include "core/anim/animation_clip.h"
#include "core/anim/animation_state.h"
#include "core/anim/pose_blend.h"
#include "core/scene/game_component.h"

namespace hg {

/// Clips are known by their asset names. The player advances in scaled time (phase 7), so it halts
/// while the time scale is 0. A non-looping clip that reaches its end shows its last frame, stops,
/// and rewinds its state to 0; a looping clip wraps.
class ClipPlayer : public GameComponent {
 public:
  /// The default clip: played automatically and by Play() (scene field "clip").
  const AnimationClip* clip = nullptr;
  /// Every clip the player holds (scene field "clips"); the default clip is added if missing.
  std::vector<const AnimationClip*> clips;
  /// Plays the default clip each time the component becomes enabled on an active object.
  bool playAutomatically = true;

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// Makes `c` the default clip, adding a state for it when the player does not hold it yet.
  void set_clip(const AnimationClip* c);
  /// Adds (or re-points) the state `name` for `c`.
  void AddClip(const AnimationClip* c, std::string name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }

  /// Plays the default clip. False when there is none.
  bool Play();
  /// Plays the clip `name` at once, stopping the other clips of its layer. The play position is
  /// kept (so a position set beforehand is where play starts). False, with a warning, when the
  /// player holds no such clip.
  bool Play(const std::string& name);
  /// Blends from the current pose to the clip `name` over `fade_seconds` of scaled time, stopping
  /// the other clips of its layer at once (their pose is where the blend starts). A clip already
  /// playing unfaded just continues; a fade of 0 or less is Play.
  void CrossFade(const std::string& name, float fade_seconds = 0.3f);
  /// Stops every clip and rewinds it to 0; the pose stays where it is.
  void Stop();
  void Stop(std::string_view name);
  /// True while any clip plays.
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;

  /// The state of the clip `name`, or nullptr.
  AnimationState* state(std::string_view name);
  const AnimationState* state(std::string_view name) const;
  AnimationState* operator[](std::string_view name) { return state(name); }

  /// Poses the object now from the playing clips, without advancing time.
  void Sample();
  /// One frame of play: advances every playing clip by `dt` scaled seconds and poses the object.
  void Advance(float dt);

 private:
  void EnsureStates();
  void StopLayerExcept(int layer, const AnimationState* keep);
  void ApplyState(AnimationState& s, bool finished);

  std::vector<AnimationState> states_;
  bool states_built_ = false;
  // The one fade in progress: its target state and how far along it is.
  int fade_state_ = -1;
  float fade_elapsed_ = 0;
  float fade_length_ = 0;
  PoseSnapshot fade_from_;
};

}  // namespace hg
