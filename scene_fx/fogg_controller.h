#pragma once
// Switches the scene's fog on and off for scene wiring.

#include "core/scene/game_component.h"

namespace hg {

/// Only the switch changes: the fog's colour, density and mode stay as the scene sets them.
class FoggController : public GameComponent {
 public:
  void SetFogOn();
  void SetFogOff();
};

}  // namespace hg
