/*
 * Routes play and stop requests to a single sound source. PlaySound swaps the source's clip, while
 * PlaySoundOneShot assigns none.
 */
#include "doors/sound_player.h"

#include "core/audio/sound_source.h"

namespace hg {

void SoundPlayer::OnFirstFrame() {
  if (!audio_source.assigned()) audio_source = sceneObject().Find<SoundSource>();
}

void SoundPlayer::PlaySound(const SoundClip* sound) {
  SoundSource* source = audio_source.get();
  if (source == nullptr) return;
  source->Stop();
  // Checked after Stop, so a null clip silences the source instead of leaving the old sound
  // running.
  if (sound == nullptr) return;
  source->clip = sound;
  source->Play();
}

void SoundPlayer::PlaySoundOneShot(const SoundClip* sound) {
  SoundSource* source = audio_source.get();
  if (source != nullptr && sound != nullptr) source->PlayOnce(sound);
}

void SoundPlayer::StopAllSound() {
  if (SoundSource* source = audio_source.get()) source->Stop();
}

}  // namespace hg
