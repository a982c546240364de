#include "core/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "core/audio/audio_backend.h"
#include "core/audio/audio_listener.h"
#include "core/audio/audio_source.h"
#include "core/math/vec.h"
#include "core/scene/pointer_list.h"

namespace hg {

AudioSystem::AudioSystem(Engine& /*engine*/) {
  sources_.reserve(64);
}

void AudioSystem::set_listenerVolume(float volume) {
  // A NaN (say, from a slider without a range) would poison every gain: read it as silence.
  listener_volume_ = std::isnan(volume) ? 0.0f : Clamp01(volume);
}

void AudioSystem::Add(AudioSource& source) {
  AddOnce(sources_, source);
}

void AudioSystem::Remove(AudioSource& source) {
  RemoveItem(sources_, source);
}

void AudioSystem::Add(AudioListener& listener) {
  AddOnce(listeners_, listener);
}

void AudioSystem::Remove(AudioListener& listener) {
  RemoveItem(listeners_, listener);
}

void AudioSystem::Advance(float /*scaled_dt*/, float real_dt) {
  if (backend_ != nullptr) {
    if (const AudioListener* l = listener()) {
      backend_->SetListener(l->transform().position(), l->transform().rotation());
    }
  }
  // Sources run no game code here, so the list cannot change while it is walked.
  for (AudioSource* s : sources_) s->Advance(real_dt, *this);
}

}  // namespace hg
