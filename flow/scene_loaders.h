#pragma once
// Two small components that let scene wiring load scenes by name, now or after a delay.

#include <string>

#include "core/scene/game_component.h"

namespace hg {

/// Loads the scene named in its data. A name outside the build list logs an error and the
/// current scene stays.
class MySceneManager : public GameComponent {
 public:
  /// The scene to load.
  std::string scenToLoad;

  /// Loads `scenToLoad`.
  void OnSelectSceneToLoad();
  /// Loads `scenToLoad` after `time` seconds of scaled time.
  void LoadScenAfter(float time);
};

/// Loads the scene its wiring names.
class switchscene : public GameComponent {
 public:
  /// Loads `scn`; a name outside the build list logs an error and the current scene stays.
  void selectScn(std::string scn);
};

}  // namespace hg
