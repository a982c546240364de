#include "loot/spin_and_bounce.h"

#include <cmath>

#include "core/scene/engine.h"

namespace hg {

void SpinAndBounce::OnFrame() {
  const TimeState& time = engine().time();
  // A paused game holds t still, so the bob would push the object the same way every frame.
  if (time.frameInterval <= 0) return;
  Transform& self = transform();
  self.Rotate({0, spinRate * time.frameInterval, 0}, Space::Self);
  const float t = static_cast<float>(time.scaledNow);
  self.Translate({0, std::sin(t * bounceSpeed) * (bounceAmount / 100), 0}, Space::Self);
}

}  // namespace hg
