#include "core/audio/audio_source.h"

#include <cmath>

#include "core/audio/audio_backend.h"
#include "core/audio/audio_system.h"
#include "core/scene/engine.h"

namespace hg {

void AudioSource::OnEnable() {
  engine().system<AudioSystem>().Add(*this);
  one_shots_.reserve(4);  // the usual overlap, reserved once rather than while playing
  if (playOnAwake && clip != nullptr) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (AudioSystem* s = system()) s->Remove(*this);
}

AudioSystem* AudioSource::system() const {
  return engine().findSystem<AudioSystem>();
}

AudioSource::Voice AudioSource::StartVoice(const AudioClip& sound, bool loops,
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

void AudioSource::EndVoice(Voice& v) const {
  if (v.output != 0) {
    if (AudioSystem* s = system(); s != nullptr && s->backend() != nullptr) {
      s->backend()->StopVoice(v.output);
    }
  }
  v = Voice{};
}

void AudioSource::Play() {
  if (clip == nullptr || !isActiveAndEnabled()) return;
  EndVoice(main_);
  paused_ = false;
  main_ = StartVoice(*clip, loop, 1);
}

void AudioSource::PlayOneShot(const AudioClip* sound, float volumeScale) {
  if (sound == nullptr || !isActiveAndEnabled()) return;
  if (static_cast<int>(one_shots_.size()) >= kMaxOneShots) {
    EndVoice(one_shots_.front());
    one_shots_.erase(one_shots_.begin());
  }
  one_shots_.push_back(StartVoice(*sound, false, volumeScale));
}

void AudioSource::Stop() {
  EndVoice(main_);
  for (Voice& v : one_shots_) EndVoice(v);
  one_shots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  return main_.clip != nullptr && !paused_;
}

void AudioSource::set_time(float seconds) {
  if (main_.clip == nullptr) return;
  main_.time = Clamp(seconds, 0, main_.clip->length);
}

bool AudioSource::Halted(const AudioSystem& s) const {
  return paused_ || (s.listenerPaused() && !ignoreListenerPause);
}

void AudioSource::Sync(Voice& v, const AudioSystem& s, bool halted) const {
  AudioBackend* out = s.backend();
  if (out == nullptr || v.output == 0) return;
  const float listener = ignoreListenerVolume ? 1.0f : s.listenerVolume();
  const float gain = mute ? 0.0f : Clamp01(Clamp01(volume) * v.volumeScale * listener);
  // Only changes go out: the mixer is shared and these calls are not free.
  if (gain != v.sent_volume) {
    out->SetVoiceVolume(v.output, gain);
    v.sent_volume = gain;
  }
  if (halted != v.sent_paused) {
    out->SetVoicePaused(v.output, halted);
    v.sent_paused = halted;
  }
  out->SetVoicePosition(v.output, transform().position(), Clamp01(spatialBlend));
}

void AudioSource::Advance(float real_dt, const AudioSystem& s) {
  const bool halted = Halted(s);
  const float dt = halted ? 0.0f : real_dt;
  if (main_.clip != nullptr) {
    main_.time += dt;
    if (main_.time >= main_.clip->length) {
      // A looping clip of no length has nothing to repeat: it ends like a plain one.
      if (main_.loop && main_.clip->length > 0) {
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
      one_shots_.erase(one_shots_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    Sync(v, s, halted);
    ++i;
  }
}

}  // namespace hg
