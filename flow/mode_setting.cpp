/*
 * Makes the kit's player invulnerable when the stored mode is ghost, checked at each enabling.
 */
#include "flow/mode_setting.h"

#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/services/first_person_body.h"
#include "flow/flow_play_names.h"

namespace hg {

void ModeSetting::OnEnabled() {
  if (PrefsStore::Global().GetInt(play_keys::kMode) != play_modes::kGhost) return;
  // A wired player wins; the lookup fills only an empty reference.
  if (!myPlayer) myPlayer = sceneObject().Find<FirstPersonBody>();
  if (FirstPersonBody* body = myPlayer.get()) {
    body->SetInvulnerable(true);
  } else {
    Log::Error("ModeSetting: 'myPlayer' is not set and its object has no first-person body");
  }
}

}  // namespace hg
