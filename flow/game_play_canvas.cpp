/*
 * Switches the in-play HUD between play and pause and loads the scenes its leave buttons stand
 * for. Pause and resume mirror each other: the panel, the time scale and the drawing order set by
 * one are set back by the other. A missing panel is only logged and the rest of the switch still
 * happens, so time stops or runs again either way.
 */
#include "flow/game_play_canvas.h"

#include "core/audio/listener.h"
#include "core/content/scenes.h"
#include "core/log/log.h"
#include "core/scene/engine.h"
#include "core/ui/canvas.h"
#include "flow/ads_manager.h"
#include "flow/flow_play_names.h"

namespace hg {
namespace {

constexpr int kPausedDrawingOrder = 10;
constexpr int kPlayDrawingOrder = 0;

}  // namespace

void GamePlayCanvas::MissionStart() {
  Listener::set_volume(1);
  Listener::set_pause(false);
}

void GamePlayCanvas::OnPauseBtn() {
  if (SceneObject* panel = pausePanel.get()) {
    panel->SetActive(true);
  } else {
    Log::Error("GamePlayCanvas: 'pausePanel' is not set");
  }
  engine().set_timeScale(0);
  if (Canvas* canvas = sortOrderCanvas.get()) canvas->sortingOrder = kPausedDrawingOrder;
  // Requested last, when time already stands still and the panel is up.
  AdsManager::RequestInterstitial();
}

void GamePlayCanvas::OnResumeScrn() {
  if (SceneObject* panel = pausePanel.get()) {
    panel->SetActive(false);
  } else {
    Log::Error("GamePlayCanvas: 'pausePanel' is not set");
  }
  engine().set_timeScale(1);
  if (Canvas* canvas = sortOrderCanvas.get()) canvas->sortingOrder = kPlayDrawingOrder;
}

void GamePlayCanvas::OnMainMenu() {
  Scenes::LoadScene(play_scenes::kMainMenu);
}

void GamePlayCanvas::Ongame() {
  Scenes::LoadScene(play_scenes::kCirculet);
}

void GamePlayCanvas::OnRestart() {
  Scenes::LoadScene(play_scenes::kLevelSelection);
}

}  // namespace hg
