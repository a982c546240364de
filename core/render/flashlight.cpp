#include "core/render/flashlight.h"

#include "core/render/light.h"
#include "core/scene/engine.h"

namespace hg {

void Flashlight::OnCreate() {
  SceneObject& beam = engine().CreateObject("FlashlightBeam", &sceneObject());
  Light* light = beam.Add<Light>();
  light->type = LightType::Spot;
  light->shadows = true;
  beam_object_ = &beam;
  Apply();
}

void Flashlight::OnEnabled() {
  Apply();
}

void Flashlight::OnDisabled() {
  if (Light* light = beam()) light->set_enabled(false);
}

void Flashlight::OnDestroyed() {
  // The beam goes with the camera object anyway; a torch removed on its own takes it along.
  if (SceneObject* beam = beam_object_.get(); beam != nullptr && !beam->destroyRequested()) {
    engine().Destroy(*beam);
  }
}

void Flashlight::OnFrame() {
  const Input& input = engine().input();
  if (input.ButtonPressed(button) || input.KeyPressed(Key::F)) Toggle();
  Apply();
}

void Flashlight::Toggle() {
  on = !on;
  Apply();
}

void Flashlight::TurnOn() {
  on = true;
  Apply();
}

void Flashlight::TurnOff() {
  on = false;
  Apply();
}

Light* Flashlight::beam() const {
  SceneObject* beam = beam_object_.get();
  return beam != nullptr ? beam->Find<Light>() : nullptr;
}

void Flashlight::Apply() {
  Light* light = beam();
  if (light == nullptr) return;
  light->transform().set_localPosition(offset);
  light->color = color;
  light->intensity = intensity;
  light->range = range;
  light->spotAngle = spotAngle;
  light->shadows = true;
  const bool lit = on && isLive();
  if (light->enabled() != lit) light->set_enabled(lit);
}

}  // namespace hg
