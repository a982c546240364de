#pragma once
// Colours the lamps of a keypad in the scene on request.

#include <cstdint>
#include <vector>

#include "core/math/vec.h"
#include "core/scene/game_component.h"
#include "locks/locks_enums.h"

namespace hg {

class Light;

/// Typically wired to a keypad's events. Before the first frame the lamps take the default colour
/// and are switched on, unless `dont_change` is set by then.
class PINlightController : public GameComponent {
 public:
  /// Empty slots and lights destroyed since are skipped.
  std::vector<Ref<Light>> lights;
  Rgba default_colour{0, 0, 0, 1};
  Rgba wrong_colour{1, 0, 0, 1};
  Rgba correct_colour{0, 1, 0, 1};
  /// Skip the default colouring before the first frame.
  bool dont_change = false;

  void OnFirstFrame() override;

  /// Colours every light for `status` and switches it on or off; a value outside LIGHT_STATUS
  /// changes nothing.
  void SetStatus(LIGHT_STATUS status, bool is_enabled);
  /// SetStatus(value, true), for wiring that passes a number.
  void SetStatusUE(int32_t value);
  /// Only acts when called before this controller's own first frame.
  void DontChangeOnStart();
};

}  // namespace hg
