#pragma once
// What the audio model asks of a sound output (the desktop front end's mixer). Headless runs
// have none: the model keeps time and state by itself.

#include <cstdint>

#include "core/math/vec.h"

namespace hg {

class SoundClip;

/// Voice ids are the backend's own; 0 means "no voice" (a voice that could not start). All calls
/// come from the main thread, inside the frame.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts `clip` at `start_seconds` into it; returns the voice, or 0 when it cannot play.
  virtual uint32_t StartVoice(const SoundClip& clip, bool loop, float start_seconds) = 0;
  virtual void StopVoice(uint32_t voice) = 0;
  /// Final gain 0..1: source volume, one-shot scale, mute and listener volume already applied.
  virtual void SetVoiceVolume(uint32_t voice, float volume) = 0;
  virtual void SetVoicePaused(uint32_t voice, bool paused) = 0;
  /// World position of the voice's source; `spatial_blend` 0 is flat (no attenuation), 1 fully 3D.
  virtual void SetVoicePosition(uint32_t voice, Vec3 position, float spatial_blend) = 0;
  /// Where the listener hears from (the enabled Listener, once per frame).
  virtual void SetListener(Vec3 position, Quat rotation) = 0;
};

}  // namespace hg
