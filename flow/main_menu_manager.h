#pragma once
// The main menu: the coin balance, play, new game, rate, more games, the scene buttons, quit.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/scene/game_component.h"

namespace hg {

class SceneLoad;
class Text;

/// The first live main menu is `Instance`; a second one stays but does not replace it. At
/// creation time and sound run (time scale 1, full volume, listener pause off).
///
/// Scene names passed by wiring load only scenes of the build list: any other name logs an error
/// and the menu stays (a new game with such a name keeps the unlocked levels too).
class MainMenuManager : public GameComponent {
 public:
  /// The first live main menu; absent once its scene is unloaded.
  static inline Ref<MainMenuManager> Instance;

  /// Held for the scene; nothing uses it.
  Ref<SceneObject> playBtnMenu;
  /// Shows the "Currency" balance with no decimals; refreshed every frame.
  Ref<Text> currency;
  /// Held for the scene; nothing uses it.
  int levelNum = 0;
  /// Held for the scene; nothing uses it.
  Ref<SceneObject> mainMenuObj;
  /// Held for the scene; nothing uses it.
  Ref<SceneObject> LoadingObj;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

  /// Arranges an interstitial after 1.5 and "LevelSelection" after 3 seconds of scaled time.
  void OnPlayBtn();
  /// Loads "LevelSelection".
  void OnLoadScene();
  /// Opens the game's store page: the store page prefix of the game's links followed by the
  /// ad manager's store identifier. Without an ad manager nothing opens (a warning says so).
  void OnRateUsBtn();
  /// Opens the ad manager's more-games link (the game's links' one without an ad manager).
  void OnMoreGamesBtn();
  /// Stores 0 under "LevelUnlocked", then loads `scn`.
  void OnNewGameBtn(std::string scn);
  /// Stores `_modeIndex` under "SelectedModeIndex".
  void SelectMode(int _modeIndex);
  /// Loads `scn`.
  void SelectScene(std::string scn);
  /// Quits the game.
  void OnCloseBtn();
  /// Sets the "Currency" balance to 1000, whatever it was.
  void BonusReward();

 private:
  friend struct MainMenuManagerRegistration;

  /// Requests an interstitial from the ad service's first network (by name, after play).
  void LateCallInt();

  /// Run-time state: not read or written by any operation.
  std::shared_ptr<SceneLoad> async;
  /// The balance the text shows, so the text is written only when it changes.
  std::optional<int32_t> shown_balance_;
};

}  // namespace hg
