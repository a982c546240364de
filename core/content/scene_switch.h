#pragma once
// An engine kind for menus and level ends made of scene data alone: wire `LoadByName`,
// `LoadByIndex`, `Reload` or `Quit`, or set `sceneName` and `delaySeconds` to move on by itself.

#include <string>

#include "core/scene/game_component.h"

namespace hg {

class SceneSwitch : public GameComponent {
 public:
  /// The scene `Load` and the timed switch go to (a name of the build list).
  std::string sceneName;
  /// Scaled seconds after the first frame before loading `sceneName` by itself; below 0 never.
  float delaySeconds = -1;

  void OnFirstFrame() override;
  void Load();
  void LoadByName(std::string name);
  void LoadByIndex(int build_index);
  /// Loads the active scene again.
  void Reload();
  void Quit();
};

}  // namespace hg
