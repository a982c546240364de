#include "core/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "core/audio/audio_backend.h"
#include "core/audio/listener.h"
#include "core/audio/sound_source.h"
#include "core/math/vec.h"
#include "core/scene/pointer_list.h"

namespace hg {

AudioSystem::AudioSystem(Engine& /*engine*/) {
  sources_.reserve(64);
}

void AudioSystem::set_listenerVolume(float volume) {
  // A NaN (say, from a slider without a range) would poison every gain: read it as silence.
  listener_volume_ = std::isnan(volume) ? 0.0f : Saturate(volume);
}

void AudioSystem::Add(SoundSource& source) {
  AddOnce(sources_, source);
}

void AudioSystem::Remove(SoundSource& source) {
  RemoveItem(sources_, source);
}

void AudioSystem::Add(Listener& listener) {
  AddOnce(listeners_, listener);
}

void AudioSystem::Remove(Listener& listener) {
  RemoveItem(listeners_, listener);
}

void AudioSystem::Advance(float /*scaled_dt*/, float real_dt) {
  if (backend_ != nullptr) {
    if (const Listener* l = listener()) {
      backend_->SetListener(l->transform().position(), l->transform().rotation());
    }
  }
  // Sources run no game code here, so the list cannot change while it is walked.
  for (SoundSource* s : sources_) s->Advance(real_dt, *this);
}

}  // namespace hg
