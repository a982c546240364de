/*
 * Models one main voice and a short list of one-shots, each with its own clock, and mirrors them
 * to the audio backend when there is one. Play and PlayOnce start voices; Advance moves their
 * time, ends those that have run out and passes gain, pause and position on through Sync. An
 * output id of 0 marks a voice the backend does not play, yet its time still runs.
 */
#include "core/audio/sound_source.h"

#include <cmath>

#include "core/audio/audio_backend.h"
#include "core/audio/audio_system.h"
#include "core/scene/engine.h"

namespace hg {

void SoundSource::OnEnabled() {
  engine().system<AudioSystem>().Add(*this);
  one_shots_.reserve(4);  // the usual overlap, reserved once rather than while playing
  if (playOnEnabled && clip != nullptr) Play();
}

void SoundSource::OnDisabled() {
  Stop();
  if (AudioSystem* s = system()) s->Remove(*this);
}

AudioSystem* SoundSource::system() const {
  return engine().findSystem<AudioSystem>();
}

// Loop and volume scale are fixed when the voice starts; the source's volume and mute are read
// again at each Sync.
SoundSource::Voice SoundSource::StartVoice(const SoundClip& sound, bool loops,
                                           float volume_scale) const {
  Voice v;
  v.clip = &sound;
  v.loop = loops;
  v.volumeScale = volume_scale;
  if (AudioSystem* s = system(); s != nullptr && s->backend() != nullptr) {
    v.output = s->backend()->StartVoice(sound, loops, 0);
  }
  return v;
}

void SoundSource::EndVoice(Voice& v) const {
  if (v.output != 0) {
    if (AudioSystem* s = system(); s != nullptr && s->backend() != nullptr) {
      s->backend()->StopVoice(v.output);
    }
  }
  v = Voice{};
}

// Restarts the main voice from 0 and leaves one-shots running. Clearing the pause also releases
// one-shots that were held by it.
void SoundSource::Play() {
  if (clip == nullptr || !isLive()) return;
  EndVoice(main_);
  paused_ = false;
  main_ = StartVoice(*clip, loop, 1);
}

void SoundSource::PlayOnce(const SoundClip* sound, float volumeScale) {
  if (sound == nullptr || !isLive()) return;
  // At the limit the oldest one-shot, at the front, is cut off to make room.
  if (static_cast<int>(one_shots_.size()) >= kMaxOneShots) {
    EndVoice(one_shots_.front());
    one_shots_.erase(one_shots_.begin());
  }
  one_shots_.push_back(StartVoice(*sound, false, volumeScale));
}

void SoundSource::Stop() {
  EndVoice(main_);
  for (Voice& v : one_shots_) EndVoice(v);
  one_shots_.clear();
  paused_ = false;
}

void SoundSource::Pause() {
  paused_ = true;
}

void SoundSource::UnPause() {
  paused_ = false;
}

// One-shots do not count; only the main voice does.
bool SoundSource::isPlaying() const {
  return main_.clip != nullptr && !paused_;
}

void SoundSource::set_time(float seconds) {
  if (main_.clip == nullptr) return;
  // Setting the full length ends a plain clip on the next Advance and wraps a looping one to 0.
  main_.time = Clamp(seconds, 0, main_.clip->length);
}

bool SoundSource::Halted(const AudioSystem& s) const {
  return paused_ || (s.listenerPaused() && !ignoreListenerPause);
}

void SoundSource::Sync(Voice& v, const AudioSystem& s, bool halted) const {
  AudioBackend* out = s.backend();
  if (out == nullptr || v.output == 0) return;
  const float listener = ignoreListenerVolume ? 1.0f : s.listenerVolume();
  // The source volume is clamped before scaling, so volume 2 with scale 0.5 gives 0.5, not 1.
  const float gain = mute ? 0.0f : Saturate(Saturate(volume) * v.volumeScale * listener);
  // Only changes go out: the mixer is shared and these calls are not free.
  if (gain != v.sent_volume) {
    out->SetVoiceVolume(v.output, gain);
    v.sent_volume = gain;
  }
  if (halted != v.sent_paused) {
    out->SetVoicePaused(v.output, halted);
    v.sent_paused = halted;
  }
  out->SetVoicePosition(v.output, transform().position(), Saturate(spatialBlend));
}

void SoundSource::Advance(float real_dt, const AudioSystem& s) {
  const bool halted = Halted(s);
  const float dt = halted ? 0.0f : real_dt;
  if (main_.clip != nullptr) {
    main_.time += dt;
    if (main_.time >= main_.clip->length) {
      // A looping clip of no length has nothing to repeat: it ends like a plain one.
      if (main_.loop && main_.clip->length > 0) {
        // Keeps the overshoot so loops do not drift: length 1.25 at time 1.3 continues from about
        // 0.05.
        main_.time = std::fmod(main_.time, main_.clip->length);
      } else {
        EndVoice(main_);
      }
    }
    Sync(main_, s, halted);
  }
  for (size_t i = 0; i < one_shots_.size();) {
    Voice& v = one_shots_[i];
    v.time += dt;
    if (v.time >= v.clip->length) {
      EndVoice(v);
      // Erasing shifts the next voice into slot i, so i stays put. It also keeps the list in age
      // order, which PlayOnce relies on.
      one_shots_.erase(one_shots_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    Sync(v, s, halted);
    ++i;
  }
}

}  // namespace hg
