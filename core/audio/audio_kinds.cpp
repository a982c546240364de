#include "core/audio/audio_kinds.h"

#include "core/audio/audio_listener.h"
#include "core/audio/audio_source.h"

namespace hg {

void RegisterAudioKinds(TypeRegistry& registry) {
  registry.Component<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("mute", &AudioSource::mute)
      .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
      .Field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("Pause", &AudioSource::Pause)
      .Op("UnPause", &AudioSource::UnPause)
      .Op("PlayOneShot",
          static_cast<void (AudioSource::*)(const AudioClip*)>(&AudioSource::PlayOneShot));
  registry.Component<AudioListener>("AudioListener");
}

}  // namespace hg
