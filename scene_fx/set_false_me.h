#pragma once
// Hides its own object a while after each enabling.

#include "core/scene/game_component.h"

namespace hg {

struct SceneFxRegistration;

/// Each enabling schedules one call of "SetFalse" by name after `time` scaled seconds; calls
/// scheduled earlier stay scheduled (enabled, disabled and enabled again: two hide calls).
class SetFalseMe : public GameComponent {
 public:
  /// Scaled seconds.
  float time = 2;

  void OnEnabled() override;

 private:
  friend struct SceneFxRegistration;
  /// Hides its own object.
  void SetFalse();
};

}  // namespace hg
