#pragma once
// Hands a weapon of the first-person kit to the player.

#include "core/scene/game_component.h"

namespace hg {

class FirstPersonWeapon;

class ActiveMyWeapon : public GameComponent {
 public:
  Ref<FirstPersonWeapon> setActive;

  /// Sets the weapon's have-weapon flag; an unset or destroyed weapon is skipped.
  void Active();
};

}  // namespace hg
