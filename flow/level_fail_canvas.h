#pragma once
// The buttons of the game-over panel.

#include <string>

#include "core/scene/game_component.h"

namespace hg {

class LevelFailCanvas : public GameComponent {
 public:
  /// Loads "MainMenu".
  void OnMainMenu();
  /// Loads "LevelSelection".
  void OnRestart();
  /// Loads the named scene; a name outside the build list logs an error and the level stays.
  void LoadNextScn(std::string scene);
};

}  // namespace hg
