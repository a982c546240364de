#pragma once
// The sound output: plays the audio model's voices through SDL2_mixer.

#include <SDL2/SDL_mixer.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/audio/audio_backend.h"

namespace hg {

/// Distance attenuation of a fully spatial voice: full gain within kMinDistance of the listener,
/// then kMinDistance / distance (the inverse-distance roll-off players know), silent beyond
/// kMaxDistance. Spatial blend mixes this with the flat gain 1; panning follows the same blend.
inline constexpr float kMinDistance = 1;
inline constexpr float kMaxDistance = 500;
float SpatialGain(float distance, float spatial_blend);

/// Opening fails on machines without a sound device: the output then stays silent (one warning)
/// and every voice reports that it cannot play, while the model keeps time by itself.
class MixerAudio final : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  /// `asset_dir` is the folder clip files are relative to.
  explicit MixerAudio(std::string asset_dir);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  bool available() const { return open_; }

  uint32_t StartVoice(const SoundClip& clip, bool loop, float start_seconds) override;
  void StopVoice(uint32_t voice) override;
  void SetVoiceVolume(uint32_t voice, float volume) override;
  void SetVoicePaused(uint32_t voice, bool paused) override;
  void SetVoicePosition(uint32_t voice, Vec3 position, float spatial_blend) override;
  void SetListener(Vec3 position, Quat rotation) override;

  /// Halts all output (focus loss) without touching the voices' own pause state.
  void SetOutputPaused(bool paused);
  /// Voices currently sounding (for tests).
  int liveVoices();

 private:
  struct Voice {
    uint32_t id = 0;  // 0: the channel is free
    uint64_t finish_mark = 0;
    Mix_Chunk* tail = nullptr;  // a chunk made for a start offset, freed with the voice
    float volume = 1;
    float spatial_gain = 1;
    bool paused = false;
    bool spatial = false;
    Vec3 position;
    float blend = 0;
  };
  Mix_Chunk* Chunk(const SoundClip& clip);
  /// The channel of a live voice, or -1 (also frees channels whose sound ended by itself).
  int Channel(uint32_t voice);
  void Reclaim();
  void Release(int channel);
  void Apply(int channel);
  static void ChannelFinished(int channel);

  std::string asset_dir_;
  bool open_ = false;
  bool output_paused_ = false;
  uint32_t next_id_ = 1;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::vector<std::string> failed_;
  std::array<Voice, kChannels> voices_{};
  Vec3 listener_position_;
  Quat listener_rotation_;
  // Written on the mixer's thread when a channel ends, read on the main thread; the only state
  // the two share. One counter per channel: a voice is over once its channel's count moved on.
  static std::array<std::atomic<uint64_t>, kChannels> finished_;
};

}  // namespace hg
