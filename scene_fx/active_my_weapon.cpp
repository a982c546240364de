/*
 * Passes a wiring call on to the referenced weapon while it exists.
 */
#include "scene_fx/active_my_weapon.h"

#include "core/services/first_person_weapon.h"

namespace hg {

void ActiveMyWeapon::Active() {
  if (FirstPersonWeapon* weapon = setActive.get()) weapon->SetHaveWeapon(true);
}

}  // namespace hg
