/*
 * Answers questions about a state machine's data: whether a condition holds, which index a name
 * has, where to start, and whether the names in transitions resolve. Lookups are linear searches
 * that return an index or -1, and Validate rests on those same lookups.
 */
#include "core/anim/anim_state_machine.h"

namespace hg {

bool AnimatorCondition::Holds(int value) const {
  switch (mode) {
    case AnimatorConditionMode::Equals:
      return value == threshold;
    case AnimatorConditionMode::NotEqual:
      return value != threshold;
    case AnimatorConditionMode::Greater:
      return value > threshold;
    case AnimatorConditionMode::Less:
      return value < threshold;
  }
  // Reached only by a mode outside the four enumerators; such a condition never holds.
  return false;
}

int AnimStateMachine::FindState(std::string_view state_name) const {
  // With duplicate names the first entry wins.
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == state_name) return static_cast<int>(i);
  }
  return -1;
}

int AnimStateMachine::FindParameter(std::string_view parameter_name) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == parameter_name) return static_cast<int>(i);
  }
  return -1;
}

int AnimStateMachine::DefaultStateIndex() const {
  if (states.empty()) return -1;
  // An unknown name falls back to the first state: with states Idle and Run, "Walk" gives -1 here
  // and 0 as the result.
  const int named = defaultState.empty() ? -1 : FindState(defaultState);
  return named >= 0 ? named : 0;
}

bool AnimStateMachine::Validate(std::string* why) const {
  auto fail = [why](std::string text) {
    if (why != nullptr) *why = std::move(text);
    return false;
  };
  if (!defaultState.empty() && FindState(defaultState) < 0) {
    return fail("defaultState '" + defaultState + "' is not a state");
  }
  for (const AnimatorTransition& t : transitions) {
    if (!t.fromAnyState() && FindState(t.from) < 0) {
      return fail("transition from unknown state '" + t.from + "'");
    }
    if (FindState(t.to) < 0) return fail("transition to unknown state '" + t.to + "'");
    for (const AnimatorCondition& c : t.conditions) {
      if (FindParameter(c.parameter) < 0) {
        return fail("transition to '" + t.to + "' tests unknown parameter '" + c.parameter + "'");
      }
    }
  }
  return true;
}

}  // namespace hg
