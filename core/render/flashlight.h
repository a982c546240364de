#pragma once
// The player's torch: a spot light carried on the camera, switched by an input button.

#include <string>

#include "core/audio/sound_clip.h"
#include "core/math/vec.h"
#include "core/scene/game_component.h"
#include "core/scene/object.h"

namespace hg {

class Light;

/// Put it on the player's camera object. It makes a child object "FlashlightBeam" holding a spot
/// Light that points where the camera looks. The beam sits `offset` from the eye (local units:
/// right, up, forward): a light at the very eye would hide every shadow it casts behind the
/// objects casting them.
///
/// Each press of the input button `button` (default "Flashlight", which the keyboard's F, the
/// touch button and the gamepad feed) switches it; the key F itself also does, for input set-ups
/// that do not map it. The beam always casts shadows at the quality levels that draw them.
/// Changes to the fields apply from the next frame.
class Flashlight : public GameComponent {
 public:
  /// Lit now. Starts lit: a player who enters a dark level carries a lit torch.
  bool on = true;
  Rgba color = {1.0f, 0.93f, 0.8f, 1};
  float intensity = 3;
  /// World units the beam reaches.
  float range = 20;
  /// Full cone angle, degrees.
  float spotAngle = 55;
  Vec3 offset = {0.22f, -0.18f, 0.1f};
  std::string button = "Flashlight";
  /// Played once at each switch, through the object's SoundSource (added, flat, when it has
  /// none); none for silence.
  const SoundClip* toggleSound = nullptr;

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnDestroyed() override;

  /// Switches the light over (on to off, off to on).
  void Toggle();
  void TurnOn();
  void TurnOff();
  /// The beam's light (absent until created, and after it was destroyed).
  Light* beam() const;

 private:
  void Apply();
  void Switch(bool lit);
  Ref<SceneObject> beam_object_;
};

}  // namespace hg
