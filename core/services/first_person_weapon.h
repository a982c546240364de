#pragma once
// A weapon of the first-person kit. It sits on the weapon's object (usually under the player's
// camera); the player holds it once `haveWeapon` is set (a pick-up's wiring sets it).

#include <string>

#include "core/scene/game_component.h"

namespace hg {

class FirstPersonWeapon : public GameComponent {
 public:
  /// Shown in menus and logs.
  std::string weaponName;
  /// The player holds this weapon.
  bool haveWeapon = false;

  void SetHaveWeapon(bool have) { haveWeapon = have; }
};

}  // namespace hg
