#include "core/audio/audio_listener.h"

#include "core/audio/audio_system.h"
#include "core/scene/engine.h"

namespace hg {

void AudioListener::OnEnable() {
  engine().system<AudioSystem>().Add(*this);
}

void AudioListener::OnDisable() {
  if (AudioSystem* s = engine().findSystem<AudioSystem>()) s->Remove(*this);
}

float AudioListener::volume() {
  Engine* e = Engine::CurrentOrNull();
  return e != nullptr ? e->system<AudioSystem>().listenerVolume() : 1.0f;
}

void AudioListener::set_volume(float v) {
  if (Engine* e = Engine::CurrentOrNull()) e->system<AudioSystem>().set_listenerVolume(v);
}

bool AudioListener::pause() {
  Engine* e = Engine::CurrentOrNull();
  return e != nullptr && e->system<AudioSystem>().listenerPaused();
}

void AudioListener::set_pause(bool paused) {
  if (Engine* e = Engine::CurrentOrNull()) e->system<AudioSystem>().set_listenerPaused(paused);
}

}  // namespace hg
