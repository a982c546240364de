/*
 * Hands each button press of the game-over panel straight to the scene loader, touching neither
 * time scale nor sound.
 */
#include "flow/level_fail_canvas.h"

#include "core/content/scenes.h"
#include "flow/flow_play_names.h"

namespace hg {

void LevelFailCanvas::OnMainMenu() {
  Scenes::LoadScene(play_scenes::kMainMenu);
}

void LevelFailCanvas::OnRestart() {
  Scenes::LoadScene(play_scenes::kLevelSelection);
}

void LevelFailCanvas::LoadNextScn(std::string scene) {
  Scenes::LoadScene(scene);
}

}  // namespace hg
