#pragma once
// Shows another object a while after each enabling.

#include "core/scene/game_component.h"

namespace hg {

struct SceneFxRegistration;

/// Each enabling schedules one call of "SetFalse" by name after `time` scaled seconds, which
/// shows `gb` (the name is kept from its sibling SetFalseMe; this one shows).
class SetFalseMeReverse : public GameComponent {
 public:
  /// Scaled seconds.
  float time = 2;
  Ref<SceneObject> gb;

  void OnEnabled() override;

 private:
  friend struct SceneFxRegistration;
  /// Shows `gb`; an unset or destroyed one is skipped.
  void SetFalse();
};

}  // namespace hg
