#pragma once
// The in-play HUD: its pause panel and the buttons that leave the level.

#include "core/scene/game_component.h"

namespace hg {

class Canvas;

/// Pausing here stops time and raises the panel's drawing order but leaves the sound alone;
/// the GameManager's own pause silences it as well. Scene wiring picks one of the two paths.
class GamePlayCanvas : public GameComponent {
 public:
  Ref<SceneObject> pausePanel;
  /// The canvas whose drawing order is 10 while paused and 0 otherwise.
  Ref<Canvas> sortOrderCanvas;

  /// Listener volume 1, listener pause off.
  void MissionStart();
  /// Shows `pausePanel`, time scale 0, drawing order 10, an interstitial without callback.
  void OnPauseBtn();
  /// Hides `pausePanel`, time scale 1, drawing order 0.
  void OnResumeScrn();
  /// Loads "MainMenu".
  void OnMainMenu();
  /// Loads "Circulet".
  void Ongame();
  /// Loads "LevelSelection".
  void OnRestart();
};

}  // namespace hg
