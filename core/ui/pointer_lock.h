#pragma once
// Mouse look for any first-person scene: the pointer held by the window while looking around.

#include "core/scene/game_component.h"

namespace hg {

/// While enabled (and its object active) the pointer is locked to the window and hidden, so that
/// moving the mouse turns the view ("Mouse X", "Mouse Y"); disabling or destroying it gives the
/// pointer back. Wiring calls Unlock when a panel needs the pointer (a keypad) and Lock when the
/// panel closes; Lock and Unlock leave the component enabled.
class PointerLock final : public GameComponent {
 public:
  void Lock();
  void Unlock();

  void OnEnabled() override { Lock(); }
  void OnDisabled() override { Unlock(); }
};

}  // namespace hg
