#pragma once
// The mode buttons of the level selection: each stores its game mode and goes to the loading
// screen.

#include "core/scene/game_component.h"

namespace hg {

/// Stores 0 ("no mode") under "Mode" before its first frame, so a play button used without a
/// mode button reaches the loading screen with mode 0 (which loads the easy level).
class ModeManager : public GameComponent {
 public:
  void OnFirstFrame() override;
  /// Stores 1 under "Mode" and loads "LoadingScreen".
  void OnEasyMode();
  /// Stores 2 and loads "LoadingScreen".
  void OnDifficultMode();
  /// Stores 3 and loads "LoadingScreen".
  void OnGhostMode();

 private:
  static void ChooseMode(int mode);
};

}  // namespace hg
