/*
 * Turns up to kTurned fruits in place every frame, even and odd list positions in opposite
 * directions.
 */
#include "scene_fx/fruits_tester.h"

#include <algorithm>
#include <numbers>

#include "core/scene/engine.h"

namespace hg {

void fruits_tester::OnFrame() {
  // The factor converts radians to degrees, so each fruit turns one radian, about 57.3 degrees,
  // per second.
  const float degrees = engine().time().frameInterval * (180.0f / std::numbers::pi_v<float>);
  const size_t count = std::min(fruits.size(), static_cast<size_t>(kTurned));
  for (size_t i = 0; i < count; ++i) {
    SceneObject* fruit = fruits[i].get();
    if (fruit == nullptr) continue;
    Transform& t = fruit->transform();
    t.RotateAround(t.position(), Vec3::up(), i % 2 == 0 ? degrees : -degrees);
  }
}

}  // namespace hg
