#pragma once
// Plays door sounds on one audio source, for scene wiring.

#include "core/scene/game_component.h"

namespace hg {

class SoundClip;
class SoundSource;

/// Every operation does nothing without a source; clips may be absent as documented per call.
class SoundPlayer : public GameComponent {
 public:
  /// The source on this object when not set (looked up before the first frame).
  Ref<SoundSource> audio_source;

  void OnFirstFrame() override;
  /// Stops the source, then plays `sound` as its clip (no clip: the source stays silent).
  void PlaySound(const SoundClip* sound);
  /// Plays `sound` once over whatever plays.
  void PlaySoundOneShot(const SoundClip* sound);
  void StopAllSound();
};

}  // namespace hg
