#include "doors/sound_player.h"

#include "core/audio/audio_source.h"

namespace hg {

void SoundPlayer::Start() {
  if (!audio_source.assigned()) audio_source = gameObject().GetComponent<AudioSource>();
}

void SoundPlayer::PlaySound(const AudioClip* sound) {
  AudioSource* source = audio_source.get();
  if (source == nullptr) return;
  source->Stop();
  if (sound == nullptr) return;
  source->clip = sound;
  source->Play();
}

void SoundPlayer::PlaySoundOneShot(const AudioClip* sound) {
  AudioSource* source = audio_source.get();
  if (source != nullptr && sound != nullptr) source->PlayOneShot(sound);
}

void SoundPlayer::StopAllSound() {
  if (AudioSource* source = audio_source.get()) source->Stop();
}

}  // namespace hg
