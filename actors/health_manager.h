#pragma once
// The HUD's health bar and low-health overlay, and the game over it starts at zero health.

#include "core/scene/game_component.h"

namespace hg {

class Image;
class PlayerControls;

/// Every frame while `healthBar` is set, reads the `PlayerControls` on `player`: above 0 the
/// bar shows the health (capacity 1), red below 0.3 and white otherwise, and (unless the player
/// has `useHealth`) `bloodSplash` shows below 0.25 and hides otherwise. At 0 or below the
/// GameManager's game-over routine starts, once per component.
class HealthManager : public GameComponent {
 public:
  Ref<Image> healthBar;
  /// Held for the scene; nothing uses it.
  Ref<Image> healthIdicator;
  Ref<Image> bloodSplash;
  /// Held for the scene; nothing uses it.
  Ref<Image> bloodSplashChild;
  /// Held for the scene; nothing uses it.
  float hlth = 0;
  /// The player, carrying `PlayerControls`. Without one, nothing happens.
  Ref<SceneObject> player;
  /// Run-time state: set once this component has started the game-over routine.
  bool once = false;

  void OnFrame() override;

 private:
  /// The player's PlayerControls, looked up again only when `player` changes.
  PlayerControls* Controls();

  Ref<SceneObject> controls_of_;
  Ref<PlayerControls> controls_;
};

}  // namespace hg
