#pragma once
// A sound emitter on an object: one main clip (play, stop, pause, loop) plus any number of
// overlapping one-shots.

#include <cstdint>
#include <vector>

#include "core/audio/sound_clip.h"
#include "core/scene/game_component.h"

namespace hg {

class AudioSystem;

/// Playback keeps real time, like the sound the player hears: the time scale does not slow it.
/// It halts while the source is paused, and while the listener is paused unless
/// `ignoreListenerPause` is set; a halted sound resumes where it stopped. Disabling the component
/// (or deactivating its object) stops every sound of the source.
class SoundSource : public GameComponent {
 public:
  /// The main clip, played by Play (scene field "clip").
  const SoundClip* clip = nullptr;
  /// Play the main clip each time the source becomes enabled on an active object.
  bool playOnEnabled = true;
  /// The main clip repeats until stopped; one-shots never loop.
  bool loop = false;
  /// 0..1 (values outside are clamped when applied). Read every frame, so changes apply at once.
  float volume = 1;
  /// 0: heard flat wherever the listener is; 1: fully positioned in space.
  float spatialBlend = 0;
  bool mute = false;
  /// Keep playing while the listener is paused.
  bool ignoreListenerPause = false;
  /// Ignore the listener's volume (this source's own volume still applies).
  bool ignoreListenerVolume = false;

  /// Most one-shots kept at once per source; a further one replaces the oldest.
  static constexpr int kMaxOneShots = 16;

  void OnEnabled() override;
  void OnDisabled() override;

  /// (Re)starts the main clip from its beginning; ends a source pause. Without a clip, or on a
  /// source that is not enabled on an active object, nothing plays.
  void Play();
  /// Plays `sound` once over whatever plays (the main clip and earlier one-shots);
  /// `volumeScale` multiplies the source volume. Nothing happens without a sound.
  void PlayOnce(const SoundClip* sound, float volumeScale);
  void PlayOnce(const SoundClip* sound) { PlayOnce(sound, 1); }
  /// Silences the source: the main clip and every one-shot stop.
  void Stop();
  /// Halts the main clip and the one-shots where they are; UnPause resumes them.
  void Pause();
  void UnPause();

  /// True from Play until the main clip has played its length (never, for a looping clip, until
  /// stopped). One-shots do not count, so a source that only fires one-shots reads false. A
  /// source paused by Pause reads false; one halted by the listener's pause still reads true.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// One-shots still sounding.
  int oneShotCount() const { return static_cast<int>(one_shots_.size()); }
  /// Position in the main clip, seconds (0 when it does not play).
  float time() const { return main_.clip != nullptr ? main_.time : 0; }
  /// Moves within the playing main clip (clamped to its length).
  void set_time(float seconds);

  /// One frame: advances every sound by `real_dt` unless halted, ends finished sounds and sends
  /// the current gain, pause and position to the output. Called by the AudioSystem.
  void Advance(float real_dt, const AudioSystem& system);

 private:
  struct Voice {
    const SoundClip* clip = nullptr;  // null: no voice
    float time = 0;
    float volumeScale = 1;
    bool loop = false;
    uint32_t output = 0;  // the backend's voice, 0 for none
    float sent_volume = -1;
    bool sent_paused = false;
  };
  AudioSystem* system() const;
  Voice StartVoice(const SoundClip& sound, bool loops, float volume_scale) const;
  void EndVoice(Voice& v) const;
  bool Halted(const AudioSystem& system) const;
  void Sync(Voice& v, const AudioSystem& system, bool halted) const;

  Voice main_;
  std::vector<Voice> one_shots_;
  bool paused_ = false;
};

}  // namespace hg
