#pragma once
// The one place every folder's component kinds, records, enumerations, asset kinds and scene
// sections are registered, for the game and for `--check`.

namespace hg {

/// Registers the engine folders' kinds, then every subsystem folder of the build's list (see
/// app/subsystem_kinds.h), then content kinds, scene sections and asset factories. Idempotent.
void RegisterAllKinds();

}  // namespace hg
