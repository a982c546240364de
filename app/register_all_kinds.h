#pragma once
// The one place every folder's component kinds, records, enumerations, asset kinds and scene
// sections are registered, for the game and for `--check`.

namespace hg {

/// Registers everything this build contains (folders not built are skipped). Idempotent.
void RegisterAllKinds();

}  // namespace hg
