/*
 * Describes the audio components to the type registry, pairing each registered name with a member
 * pointer, so that renaming a C++ member need not change the registered name.
 */
#include "core/audio/audio_kinds.h"

#include "core/audio/footsteps.h"
#include "core/audio/listener.h"
#include "core/audio/sound_source.h"

namespace hg {

void RegisterAudioKinds(TypeRegistry& registry) {
  // The cast on PlayOnce picks the overload that takes just a clip; without it the overloaded name
  // would be ambiguous.
  registry.Component<SoundSource>("SoundSource")
      .Doc("A sound emitter on an object.")
      .Field("clip", &SoundSource::clip)
      .Field("playOnEnabled", &SoundSource::playOnEnabled)
      .Field("loop", &SoundSource::loop)
      .Field("volume", &SoundSource::volume)
      .Field("spatialBlend", &SoundSource::spatialBlend)
      .Field("mute", &SoundSource::mute)
      .Field("ignoreListenerPause", &SoundSource::ignoreListenerPause)
      .Field("ignoreListenerVolume", &SoundSource::ignoreListenerVolume)
      .Op("Play", &SoundSource::Play)
      .Op("Stop", &SoundSource::Stop)
      .Op("Pause", &SoundSource::Pause)
      .Op("UnPause", &SoundSource::UnPause)
      .Op("PlayOnce", static_cast<void (SoundSource::*)(const SoundClip*)>(&SoundSource::PlayOnce));
  // No fields here: volume and pause are static and live in AudioSystem, not in a listener.
  registry.Component<Listener>("Listener")
      .Doc("The ears of the scene, and the global volume and pause every source obeys.");
  // Only the settings are registered; distance walked and clip turn stay private.
  registry.Component<Footsteps>("Footsteps")
      .Doc("Footstep sounds tied to how far the object walks.")
      .Field("clips", &Footsteps::clips)
      .Field("stride", &Footsteps::stride)
      .Field("volume", &Footsteps::volume)
      .Field("maxStepDistance", &Footsteps::maxStepDistance);
}

}  // namespace hg
