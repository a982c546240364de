#pragma once
// Removes its object once the object's particle effect has finished.

#include "core/scene/game_component.h"

namespace hg {

/// Checks every frame whether the particle effect on the same object has stopped (emission
/// ended and the last particle gone); then the object is removed. An effect that loops for ever
/// is never removed. An object with no effect of its own waits for the first effect among its
/// children instead (an effect turned by a child's pose); with no effect at all it has nothing
/// to wait for and is removed in its first frame.
class DestroyParticleSystem : public GameComponent {
 public:
  void OnFrame() override;
};

}  // namespace hg
