/*
 * Drives a spot light on a child object from the `on` flag. Switching sets the flag and calls
 * Apply, which copies the fields to the light and enables it only while the flag is set and the
 * component is live. Apply also runs each frame, so field edits reach the light without setters.
 */
#include "core/render/flashlight.h"

#include "core/audio/sound_source.h"
#include "core/render/light.h"
#include "core/scene/engine.h"

namespace hg {

void Flashlight::OnCreate() {
  SceneObject& beam = engine().CreateObject("FlashlightBeam", &sceneObject());
  Light* light = beam.Add<Light>();
  light->type = LightType::Spot;
  light->shadows = true;
  // Set before Apply, which finds the light through this reference.
  beam_object_ = &beam;
  Apply();
}

void Flashlight::OnEnabled() {
  Apply();
}

void Flashlight::OnDisabled() {
  // `on` is left as it is, so OnEnabled brings back the same state.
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
  // One condition for both inputs: a button mapped to F still toggles once per press, not twice.
  if (input.ButtonPressed(button) || input.KeyPressed(Key::F)) Toggle();
  Apply();
}

void Flashlight::Toggle() {
  Switch(!on);
}

void Flashlight::TurnOn() {
  Switch(true);
}

void Flashlight::TurnOff() {
  Switch(false);
}

void Flashlight::Switch(bool lit) {
  // Taken before `on` is overwritten, so TurnOn on a lit torch plays no sound.
  const bool changed = lit != on;
  on = lit;
  Apply();
  if (!changed || toggleSound == nullptr || !isLive()) return;
  SoundSource* source = sceneObject().Find<SoundSource>();
  if (source == nullptr) {
    source = sceneObject().Add<SoundSource>();
    source->playOnEnabled = false;
  }
  source->PlayOnce(toggleSound);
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
