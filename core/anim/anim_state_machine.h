#pragma once
// The data of an animation state machine: integer parameters, states with a clip each, and
// transitions whose conditions test the parameters.
//
// Content data (kind "AnimStateMachine"):
//   {
//     "name": "RexController",
//     "parameters": [{"name": "RexAnim", "default": 0}, ...],     "default" optional (0)
//     "states": [{"name": "Idle", "clip": "Rex_Idle", "speed": 1}, ...]
//                                   "clip" names an AnimationClip asset (optional: a state may
//                                   have none); "speed" optional (1)
//     "defaultState": "Idle",       optional: the first state when absent
//     "transitions": [
//       {"from": "Idle",            a state name, or "Any" (or absent) for every other state
//        "to": "Run",
//        "conditions": [{"parameter": "RexAnim", "mode": "Equals", "threshold": 1}, ...],
//                                   mode: "Equals", "NotEqual", "Greater" or "Less"; all must hold
//        "exitTime": 0.9,           optional: also wait until the state's normalised time reaches
//        it "duration": 0.25}          optional (0): seconds of blending into the new state
//     ]
//   }
// Transitions are tried in data order; the first whose conditions hold is taken.

#include <string>
#include <string_view>
#include <vector>

#include "core/anim/animation_clip.h"
#include "core/reflect/asset.h"

namespace hg {

enum class AnimatorConditionMode { Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::Equals;
  int threshold = 0;

  bool Holds(int value) const;
};

struct AnimatorTransition {
  /// A state name; "" or "Any" leaves from every state except `to` itself.
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  /// Normalised time the state must reach first; below 0 for none.
  float exitTime = -1;
  /// Seconds of blending from the current pose.
  float duration = 0;

  bool fromAnyState() const { return from.empty() || from == "Any"; }
};

struct AnimatorStateDef {
  std::string name;
  const AnimationClip* clip = nullptr;
  float speed = 1;
};

struct AnimatorParameter {
  std::string name;
  int defaultValue = 0;
};

class AnimStateMachine final : public Asset {
 public:
  static constexpr std::string_view kKind = "AnimStateMachine";

  explicit AnimStateMachine(std::string name) : Asset(std::move(name)) {}
  std::string_view kind() const override { return kKind; }

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorStateDef> states;
  /// Empty: the first state.
  std::string defaultState;
  std::vector<AnimatorTransition> transitions;

  /// Index of the state, or -1.
  int FindState(std::string_view state_name) const;
  /// Index of the parameter, or -1.
  int FindParameter(std::string_view parameter_name) const;
  /// The state an animator starts in: `defaultState`, else the first; -1 with no states.
  int DefaultStateIndex() const;
  /// True when every transition names existing states and parameters; else the first fault.
  bool Validate(std::string* why = nullptr) const;
};

}  // namespace hg
