#include "flow/button_sound.h"

#include "core/render/camera.h"

namespace hg {

void HR_ButtonSound::OnCreate() {
  Button* button = sceneObject().Find<Button>();
  if (button == nullptr) return;
  button_ = button;
  // The click may come after this component is gone (same frame): go through a handle.
  Ref<HR_ButtonSound> self(this);
  listener_ = button->onClick.AddListener([self] {
    if (HR_ButtonSound* s = self.get()) s->OnPointerClick();
  });
}

void HR_ButtonSound::OnDestroyed() {
  if (Button* button = button_.get()) button->onClick.RemoveListener(listener_);
}

void HR_ButtonSound::OnPointerClick() {
  if (Camera::Current() == nullptr) return;
  SoundSource* sound = clickSound.get();
  if (sound == nullptr) return;
  sound->ignoreListenerPause = true;
  sound->ignoreListenerVolume = true;
}

}  // namespace hg
