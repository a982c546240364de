#pragma once
// The loading screen: after a wait, the level of the chosen mode loads in the background while
// a bar and a percent text show its progress.

#include <string>

#include "core/events/scene_event.h"
#include "core/scene/game_component.h"

namespace hg {

class Image;
class Text;

/// The loading routine waits 6 seconds of scaled time and one frame, then loads its scene in
/// the background with the activation held back; each frame it shows the progress in whole
/// percent ("0%" up to "90%") and as the bar's fill, and allows the activation once the
/// progress reaches 0.9. Each start runs its own routine; a scene change ends them.
///
/// "Mode" 2 and 3 load "GamePlayScn_1_Difficult"; every other mode (1, and 0 when the play
/// button was used without a mode button) loads "GamePlayScn_1_Easy", so the player never
/// waits on a loading screen that names no level. Scene names from wiring load only scenes of
/// the build list: any other name logs an error at once and the screen stays.
class LoadingManager : public GameComponent {
 public:
  static constexpr float kWaitSeconds = 6;
  /// The progress at which a held background load is ready to activate.
  static constexpr float kActivateAt = 0.9f;

  /// Invoked before the first frame.
  SceneEvent OnstartEvent;
  /// Invoked each time the component is enabled.
  SceneEvent OnEnableEvent;
  /// Shows the progress in percent.
  Ref<Text> loadingText;
  /// Bar filled with the progress.
  Ref<Image> filler;

  void OnFirstFrame() override;
  void OnEnabled() override;

  /// Listener volume 0; picks the level by "Mode" and starts the loading routine for it.
  void OnLoadEnvScene();
  /// Starts the loading routine for `scene`.
  void OnSelectSceneToLoad(std::string scene);
  /// Requests an interstitial without callback.
  void ShowInterstitialAd();

  /// The level scene chosen by mode; empty until OnLoadEnvScene.
  const std::string& sceneToLoad() const { return SceneToLoad; }

 private:
  friend struct LoadingManagerRegistration;

  Routine LoadingRoutine(std::string scene);
  void ShowProgress(float progress);

  std::string SceneToLoad;
};

}  // namespace hg
