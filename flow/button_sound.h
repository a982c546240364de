#pragma once
// Keeps a button's click sound audible on panels that silence the game.

#include "core/audio/sound_source.h"
#include "core/scene/game_component.h"
#include "core/ui/button.h"

namespace hg {

/// On a button: when the pointer clicks it, and the scene has a main camera, `clickSound` is
/// marked to ignore the listener's pause and volume, so from then on it is heard even while a
/// panel silences the listener. Playing the sound is left to the button's own wiring.
class HR_ButtonSound : public GameComponent {
 public:
  Ref<SoundSource> clickSound;

  /// Listens to the clicks of the button on this object.
  void OnCreate() override;
  void OnDestroyed() override;
  /// What a click does (also for wiring).
  void OnPointerClick();

 private:
  Ref<Button> button_;
  int listener_ = 0;
};

}  // namespace hg
