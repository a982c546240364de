#include "scene_fx/light_blink.h"

#include "core/render/light.h"
#include "core/scene/engine.h"
#include "core/util/random.h"

namespace hg {

void QT_LightBlink::OnFrame() {
  if (!BlinkOn) return;
  pauseTime -= engine().time().frameInterval;
  if (pauseTime > 0) return;
  // The pause is drawn before the intensity: seeded runs depend on this order.
  pauseTime = Random::Range(MinTime, MaxTime);
  if (!light_) light_ = sceneObject().Find<Light>();
  if (Light* light = light_.get()) light->intensity = Random::Range(MinIntensity, MaxIntensity);
}

}  // namespace hg
