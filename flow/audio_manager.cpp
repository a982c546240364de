#include "flow/audio_manager.h"

#include "core/scene/engine.h"

namespace hg {

void AudioManager::OnEnabled() {
  StopRoutine(sequence_);
  sequence_ = StartRoutine(Sequence());
}

bool AudioManager::playingSequence() const {
  return engine().routines().Running(sequence_);
}

Routine AudioManager::Sequence() {
  co_await NextFrame{};
  // The list is read afresh at each step, so a list changed meanwhile is never overrun.
  for (size_t i = 0; i < adClips.size(); ++i) {
    SoundSource* source = adSource.get();
    if (source == nullptr) continue;
    source->clip = adClips[i];
    source->Play();
    while (adSource && adSource->isPlaying()) co_await NextFrame{};
  }
}

}  // namespace hg
