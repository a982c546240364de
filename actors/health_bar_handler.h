#pragma once
// A bar image that shows the player's game health, with a wired low-health refill.

#include "core/scene/game_component.h"

namespace hg {

class Image;
class PlayerControls;

/// Before its first frame it takes the image element on its own object and the scene's first
/// `PlayerControls`; every frame the bar's fill is that player's `currentHealth`.
class HealthBarHandler : public GameComponent {
 public:
  Ref<Image> healthBar;
  /// Run-time state that nothing reads or writes.
  float filler = 0;
  Ref<PlayerControls> player;

  void OnFirstFrame() override;
  void OnFrame() override;

  /// One scaled second later, sets the player's health to 0.3 (InvokeHealth, run by name).
  void LowHealth();

 private:
  friend struct ActorsKindsAccess;
  void InvokeHealth();
  void ShowHealth() const;
};

}  // namespace hg
