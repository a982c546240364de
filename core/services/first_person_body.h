#pragma once
// The player's body of the first-person kit: hit points, hunger and thirst, death and revive,
// walking on a character capsule, jumping, looking, and the weapons the player may hold.
//
// Needs, per second of scaled time: hunger and thirst points rise by their rates; while either
// is at its maximum, hit points fall by `starveDamageRate`. All three stay within 0..100 (set
// values are clamped). The body dies when its hit points are below 1: `onDeath` runs once, and
// not again until Revive. While `invulnerable` is set the body takes no damage and does not die.

#include <functional>
#include <vector>

#include "core/scene/game_component.h"
#include "core/scene/object.h"

namespace hg {

class CharacterBody;
class FirstPersonWeapon;

class FirstPersonBody : public GameComponent {
 public:
  static constexpr float kMinPoints = 0;
  static constexpr float kMaxPoints = 100;
  /// Hit points below this are death.
  static constexpr float kDeathBelow = 1;

  /// Hunger and thirst points gained per scaled second.
  float hungerRate = 0.5f;
  float thirstRate = 0.75f;
  /// Hit points lost per scaled second while hunger or thirst is at its maximum.
  float starveDamageRate = 2;
  /// No damage and no death while set (the ghost mode sets it).
  bool invulnerable = false;

  /// Metres per second on the ground, full stick.
  float walkSpeed = 4;
  /// Upward speed of a jump ("Jump" button, from the ground), metres per second.
  float jumpSpeed = 5;
  /// Downward acceleration, metres per second squared.
  float gravity = 9.81f;
  /// Degrees of turn per unit of the pointer axes ("Mouse X", "Mouse Y").
  float lookSensitivity = 2;
  /// The camera pitches at most this far up or down, degrees.
  float maxPitch = 80;
  bool canMove = true;
  bool canLook = true;
  /// The child object that pitches; unset: the first child whose camera has `main` set, else the
  /// first child, found before the first frame.
  Ref<SceneObject> cameraObject;
  /// The kit's weapons (each with its own have-weapon flag).
  std::vector<Ref<FirstPersonWeapon>> weapons;

  /// Runs when the body dies (the game flow sets it to its player-revive step).
  std::function<void()> onDeath;

  float hitPoints() const { return hit_points_; }
  void set_hitPoints(float value) { hit_points_ = ClampPoints(value, hit_points_); }
  float hungerPoints() const { return hunger_points_; }
  void set_hungerPoints(float value) { hunger_points_ = ClampPoints(value, hunger_points_); }
  float thirstPoints() const { return thirst_points_; }
  void set_thirstPoints(float value) { thirst_points_ = ClampPoints(value, thirst_points_); }
  bool dead() const { return dead_; }
  /// Camera pitch and body yaw, degrees.
  float pitch() const { return pitch_; }
  float yaw() const { return yaw_; }

  /// Takes `amount` hit points (nothing while invulnerable or for amounts of 0 or less); death
  /// follows at once when they fall below 1.
  void ApplyDamage(float amount);
  /// Back to full hit points, no hunger or thirst, alive: death can fire again.
  void Revive();
  void SetInvulnerable(bool on) { invulnerable = on; }
  void SetCanMove(bool on) { canMove = on; }
  void SetCanLook(bool on) { canLook = on; }
  /// True when some weapon of `weapons` is held.
  bool HasAnyWeapon() const;

  void OnCreate() override;
  void OnFirstFrame() override;
  /// Needs, death, then (alive and while the time scale is above 0) look and walk.
  void OnFrame() override;

 private:
  /// NaN keeps the previous value.
  static float ClampPoints(float value, float previous);
  void UpdateNeeds(float dt);
  void CheckDeath();
  void Look();
  void Walk(float dt);

  float hit_points_ = kMaxPoints;
  float hunger_points_ = 0;
  float thirst_points_ = 0;
  bool dead_ = false;
  float yaw_ = 0;
  float pitch_ = 0;
  float vertical_speed_ = 0;
  Ref<CharacterBody> body_;
};

}  // namespace hg
