/*
 * Stores the chosen mode in the prefs and opens the loading screen, where LoadingManager reads it
 * back to pick the level.
 */
#include "flow/mode_manager.h"

#include "core/content/scenes.h"
#include "core/prefs/prefs_store.h"
#include "flow/flow_play_names.h"

namespace hg {

void ModeManager::OnFirstFrame() {
  PrefsStore::Global().SetInt(play_keys::kMode, play_modes::kNone);
}

void ModeManager::ChooseMode(int mode) {
  // Must precede the load, since the next scene reads it.
  PrefsStore::Global().SetInt(play_keys::kMode, mode);
  Scenes::LoadScene(play_scenes::kLoadingScreen);
}

void ModeManager::OnEasyMode() {
  ChooseMode(play_modes::kEasy);
}

void ModeManager::OnDifficultMode() {
  ChooseMode(play_modes::kDifficult);
}

void ModeManager::OnGhostMode() {
  ChooseMode(play_modes::kGhost);
}

}  // namespace hg
