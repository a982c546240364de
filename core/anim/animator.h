#pragma once
// A state machine that plays one clip per state and moves between states when its integer
// parameters meet the conditions of its controller's transitions.

#include <string>
#include <string_view>
#include <vector>

#include "core/anim/anim_state_machine.h"
#include "core/anim/pose_blend.h"
#include "core/scene/game_component.h"

namespace hg {

/// Advances in scaled time (phase 7): the state's time grows by the frame interval times `speed`
/// times the state's own speed, then the first transition that applies is taken and the state's
/// clip poses the object. A parameter change therefore shows in the same frame's pose. Looping
/// clips wrap; others hold their last frame while the state lasts.
class Animator : public GameComponent {
 public:
  /// Scene field "controller". Replacing it resets parameters and state on next use.
  const AnimStateMachine* controller = nullptr;
  /// Playback rate of the whole machine (scene field "speed").
  float speed = 1;

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// Sets an integer parameter. An unknown name changes nothing and warns once per name.
  void SetInteger(std::string_view name, int value);
  /// The parameter's value; 0 (and a warning, once per name) for an unknown name.
  int GetInteger(std::string_view name);
  /// Goes to the state at once, without blending. Entering another state starts it at 0; playing
  /// the current state keeps its time. An unknown name warns once and changes nothing.
  void Play(const std::string& state_name);

  /// The current state's name, "" with no controller or no states.
  std::string_view currentStateName() const;
  bool IsInState(std::string_view state_name) const { return currentStateName() == state_name; }
  /// Seconds in the current state (scaled by the speeds).
  float stateTime() const { return time_; }
  /// Time in the current state over its clip's length; 1 for a state without a clip or with an
  /// empty one, so an exit-time transition leaves it at once. Grows past 1 for non-looping clips.
  float normalizedTime() const;

  /// One frame: `dt` scaled seconds.
  void Advance(float dt);

 private:
  void Bind();
  void EnterState(int index, float blend_seconds);
  bool Applies(const AnimatorTransition& t, int to) const;
  int* Parameter(std::string_view name);
  void WarnOnce(std::string_view what, std::string_view name);

  const AnimStateMachine* bound_ = nullptr;
  std::vector<int> values_;  // one per controller parameter
  int state_ = -1;
  float time_ = 0;
  float fade_elapsed_ = 0;
  float fade_length_ = 0;
  PoseSnapshot fade_from_;
  std::vector<std::string> warned_;  // names already reported, so per-frame calls warn once
};

}  // namespace hg
