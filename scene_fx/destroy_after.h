#pragma once
// Destroys its own object a while after its first frame.

#include "core/scene/game_component.h"

namespace hg {

struct SceneFxRegistration;

/// Before its first frame it schedules "Destroy" by name after `time` scaled seconds (with the
/// default 0, due in the same frame's delayed calls).
class DestroyAfter : public GameComponent {
 public:
  /// Scaled seconds.
  float time = 0;

  void OnFirstFrame() override;

 private:
  friend struct SceneFxRegistration;
  /// Destroys its own object (at the end of the frame).
  void Destroy();
};

}  // namespace hg
