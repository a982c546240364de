/*
 * Counts scaled time and toggles the light between two colours whenever the count reaches the
 * threshold.
 */
#include "scene_fx/distorted_light.h"

#include "core/render/light.h"
#include "core/scene/engine.h"
#include "core/util/random.h"

namespace hg {

void HE_H_distortedLight::OnFirstFrame() {
  myLight = sceneObject().Find<Light>();
  if (Light* light = myLight.get()) baseColor = light->color;
}

void HE_H_distortedLight::OnFrame() {
  blinkIterator += engine().time().frameInterval;
  if (blinkIterator < blinkFrequency) return;
  // The random head start shortens the next wait: with a frequency of 1, a draw of 0.6 restarts
  // the count at 0.3, leaving about 0.7 seconds.
  blinkIterator = Random::Range(0.0f, blinkFrequency) * 0.5f;
  Light* light = myLight.get();
  if (light == nullptr) return;
  light->color = SameColor(light->color, distortColor) ? baseColor : distortColor;
}

bool HE_H_distortedLight::SameColor(const Rgba& a, const Rgba& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace hg
