#pragma once
// Registers the audio component kinds (SoundSource, Listener, Footsteps).

#include "core/reflect/type_registry.h"

namespace hg {

/// Idempotent: registering again replaces the entries.
void RegisterAudioKinds(TypeRegistry& registry);

}  // namespace hg
