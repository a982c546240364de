/*
 * Turns the stored mode into a level scene and loads it behind a progress display. OnLoadEnvScene
 * picks the name and hands it to OnSelectSceneToLoad, which refuses unknown names and otherwise
 * starts LoadingRoutine. That routine polls the load once a frame and feeds ShowProgress.
 */
#include "flow/loading_manager.h"

#include <memory>

#include "core/audio/listener.h"
#include "core/content/scene_service.h"
#include "core/content/scenes.h"
#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "core/util/number_text.h"
#include "flow/ads_manager.h"
#include "flow/flow_play_names.h"

namespace hg {

void LoadingManager::OnFirstFrame() {
  OnstartEvent.Fire();
  engine().set_timeScale(1);
  Listener::set_volume(1);
  Listener::set_pause(false);
}

void LoadingManager::OnEnabled() {
  OnEnableEvent.Fire();
}

void LoadingManager::OnLoadEnvScene() {
  Listener::set_volume(0);
  const int32_t mode = PrefsStore::Global().GetInt(play_keys::kMode);
  const bool difficult = mode == play_modes::kDifficult || mode == play_modes::kGhost;
  SceneToLoad = difficult ? play_scenes::kDifficultLevel : play_scenes::kEasyLevel;
  OnSelectSceneToLoad(SceneToLoad);
}

void LoadingManager::OnSelectSceneToLoad(std::string scene) {
  // Refused at once (with the error logged), not after the wait.
  if (SceneService::Of(engine()).ResolveName(scene) < 0) return;
  StartRoutine(LoadingRoutine(std::move(scene)));
}

void LoadingManager::ShowInterstitialAd() {
  AdsManager::RequestInterstitial();
}

// Takes the name by value so that it lives in the coroutine across the waits, after the caller's
// string is gone.
Routine LoadingManager::LoadingRoutine(std::string scene) {
  co_await WaitSeconds{kWaitSeconds};
  co_await NextFrame{};
  const std::shared_ptr<SceneLoad> load = Scenes::LoadInBackground(scene);
  load->activationAllowed = false;
  while (!load->done()) {
    const float progress = load->progress();
    ShowProgress(progress);
    if (progress >= kActivateAt) load->activationAllowed = true;
    // Yields once per pass; without it the loop would spin inside a single frame and the screen
    // could not redraw.
    co_await NextFrame{};
  }
}

void LoadingManager::ShowProgress(float progress) {
  // At 0.9f the product is just under 90, and the text reads "90%".
  if (Text* text = loadingText.get()) text->text = FixedText(double{progress} * 100) + "%";
  if (Image* bar = filler.get()) bar->set_fillAmount(progress);
}

}  // namespace hg
