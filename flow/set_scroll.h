#pragma once
// Moves a level list's content panel to the region of the newest unlocked level.

#include <optional>

#include "core/scene/game_component.h"

namespace hg {

/// Each time it is enabled, moves its own panel to the local position (x, 0, 0) by
/// "LevelUnlocked": 4 or less (negative included) 1650, 5 to 8 750, 9 and 10 -420, 11 leaves
/// the panel where it is, 12 or more -1250. Afterwards the panel is free.
class SetScroll : public GameComponent {
 public:
  void OnEnabled() override;

  /// The panel's x for an unlocked count; nothing for "leave it".
  static std::optional<float> PanelXFor(int unlocked);
};

}  // namespace hg
