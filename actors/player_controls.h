#pragma once
// The game's own health of the player: a value from 0 to a capacity, lowered by contact with
// creatures tagged "Crawler", with a blood overlay; zero health ends the level.

#include "core/events/class_event.h"
#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

class Collider;
class Image;

/// Sits on the player's object. Every contact of its object with a "Crawler" (a trigger volume
/// of the player touching a creature's collider, or the player's body entering a creature's
/// trigger volume) costs `healthDamageRate` × the physics step.
///
/// Ghost mode: while the player's first-person body (on this object or an ancestor) is
/// invulnerable, a contact is still logged but costs nothing and shows no blood.
class PlayerControls : public GameComponent {
 public:
  /// Class-wide events that scripts may join; nothing in the game raises them.
  static inline ClassEvent<> OnPlayerSpawned;
  static inline ClassEvent<> OnPlayerDied;

  /// Run-time state: set once this component has started the game-over routine; never cleared.
  bool once = false;
  /// When set, the HUD's HealthManager leaves its blood overlay alone.
  bool useHealth = false;
  float totalHealthcapacity = 1;
  /// Kept within 0 and `totalHealthcapacity` by damage (setters elsewhere do not clamp).
  float currentHealth = 1;
  /// One contact costs this × the physics step in seconds.
  float healthDamageRate = 0.01f;
  /// Shown on damage (for half a scaled second) and whenever health is below 0.27.
  Ref<Image> BloodSplash;
  /// Set in every frame whose health is above 0.27; never cleared, and nothing reads it.
  bool ifHealth = false;
  /// Run-time state that nothing reads or writes.
  bool gameOver = false;
  Vec3 previousPosition{};

  /// Health above 0.27 sets `ifHealth`; below it shows the overlay (never hides it). The
  /// comparison is in double precision, so a float health of 0.27 counts as above.
  void OnFrame() override;
  void OnVolumeEnter(Collider& other) override;

  /// One creature contact: logs "Trigger Enter", takes the damage, shows the overlay and hides
  /// it 0.5 scaled seconds later; at 0 the GameManager's game-over routine starts (once).
  void HealthDamage();
  /// Hides the blood overlay.
  void Blood();

 private:
  bool Invulnerable() const;
  void ShowBlood(bool on) const;
};

}  // namespace hg
