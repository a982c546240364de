/*
 * Switches on the level contents that belong to the stored game mode, once, at the first frame.
 */
#include "flow/level_manager.h"

#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "flow/flow_play_names.h"

namespace hg {

void LevelManager::OnFirstFrame() {
  if (testMode) return;
  // The switch only picks a member, so a single null check below serves all three modes.
  const Ref<SceneObject>* shown = nullptr;
  switch (PrefsStore::Global().GetInt(play_keys::kMode)) {
    case play_modes::kEasy:
      shown = &FriendRescue;
      break;
    case play_modes::kDifficult:
      shown = &SisterRescue;
      break;
    case play_modes::kGhost:
      shown = &familyRescue;
      break;
    default:
      return;
  }
  if (SceneObject* contents = shown->get()) {
    contents->SetActive(true);
  } else {
    Log::Error("LevelManager: the contents of the chosen mode are not set");
  }
}

}  // namespace hg
