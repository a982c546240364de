#pragma once
// Turns up to ten objects about their own vertical axes, neighbours in opposite senses.

#include <vector>

#include "core/scene/game_component.h"

namespace hg {

/// Every frame entry i (0..9) turns about the world's vertical axis through its own position by
/// the scaled frame interval in radians (one radian a second): positive for even i, negative
/// for odd i. Entries past the tenth, past the end of the list, unset or destroyed are skipped.
class fruits_tester : public GameComponent {
 public:
  static constexpr int kTurned = 10;

  /// Ten expected.
  std::vector<Ref<SceneObject>> fruits;

  void OnFrame() override;
};

}  // namespace hg
