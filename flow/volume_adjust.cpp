/*
 * Carries the volume from the prefs store to the slider once, then from the slider to the store
 * and the music source in each frame.
 */
#include "flow/volume_adjust.h"

#include <cmath>

#include "core/prefs/prefs_store.h"
#include "flow/bg_music_handler.h"

namespace hg {

void VolumeAdjust::OnFirstFrame() {
  mySlider = sceneObject().Find<Slider>();
  Slider* slider = mySlider.get();
  if (slider == nullptr) return;
  const PrefsStore& prefs = PrefsStore::Global();
  if (prefs.HasKey(kMusicVolumeKey)) {
    const float stored = prefs.GetFloat(kMusicVolumeKey, 1);
    // Non-finite values are refused because NaN differs even from itself, so the comparison in
    // OnFrame would report a change every frame.
    if (std::isfinite(stored)) slider->SetValueWithoutNotify(stored);
  }
  // Read back from the slider, so whatever it really holds is the baseline and restoring does not
  // count as a change.
  kept_ = slider->value();
}

void VolumeAdjust::OnFrame() {
  const Slider* slider = mySlider.get();
  if (slider == nullptr) return;
  const float value = slider->value();
  if (value != kept_) {
    kept_ = value;
    PrefsStore::Global().SetFloat(kMusicVolumeKey, value);
  }
  const BGMusicHandler* music = BGMusicHandler::Instance.get();
  if (music == nullptr) return;
  // Assigned even when the slider has not moved, so a handler that appears later still gets the
  // volume.
  if (SoundSource* source = music->mySource.get()) source->volume = value;
}

}  // namespace hg
