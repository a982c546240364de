/*
 * Lists enabled listeners with the AudioSystem and forwards the static volume and pause to the
 * current engine's AudioSystem, so no listener object holds them.
 */
#include "core/audio/listener.h"

#include "core/audio/audio_system.h"
#include "core/scene/engine.h"

namespace hg {

void Listener::OnEnabled() {
  engine().system<AudioSystem>().Add(*this);
}

void Listener::OnDisabled() {
  if (AudioSystem* s = engine().findSystem<AudioSystem>()) s->Remove(*this);
}

float Listener::volume() {
  Engine* e = Engine::CurrentOrNull();
  return e != nullptr ? e->system<AudioSystem>().listenerVolume() : 1.0f;
}

// Without a current engine the value is dropped, not kept for a later one.
void Listener::set_volume(float v) {
  if (Engine* e = Engine::CurrentOrNull()) e->system<AudioSystem>().set_listenerVolume(v);
}

bool Listener::pause() {
  Engine* e = Engine::CurrentOrNull();
  return e != nullptr && e->system<AudioSystem>().listenerPaused();
}

void Listener::set_pause(bool paused) {
  if (Engine* e = Engine::CurrentOrNull()) e->system<AudioSystem>().set_listenerPaused(paused);
}

}  // namespace hg
