#pragma once
// Switches a group of lights on or off.

#include <vector>

#include "core/scene/game_component.h"

namespace hg {

class Light;

/// Empty slots are skipped. With `destroy_after_done` the component removes itself after the
/// first switch, so later wired calls find nothing to call.
class LampEnabler : public GameComponent {
 public:
  std::vector<Ref<Light>> lamps;
  bool destroy_after_done = false;

  void SwitchLamps(bool on);

 private:
  bool removing_ = false;  // removal waits for the end of the frame; the switch does not repeat
};

}  // namespace hg
