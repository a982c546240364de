#pragma once
// Remembers the loot money ("Gold") the player held when the level started, so the level's end
// can tell how much loot money was gathered in this level, whoever added it.

#include <cstdint>

#include "core/scene/game_component.h"

namespace hg {

/// One per level scene, on an object that is active from the level's start (the level-complete
/// panel's template carries one on its root). The newest one is the level's tally; it goes with
/// its scene.
class LevelLootTally : public GameComponent {
 public:
  /// Takes the "Gold" balance as the level's starting point.
  void OnCreate() override;
  void OnDestroyed() override;

  /// "Gold" now minus "Gold" at the level's start; 0 when the balance has not grown (or no
  /// tally is live in this scene).
  static int32_t GoldGainedThisLevel();
  /// The live tally; absent before one exists and once its scene is unloaded.
  static LevelLootTally* live() { return current.get(); }

  /// "Gold" when the level started.
  int32_t goldAtStart() const { return gold_at_start_; }

 private:
  static inline Ref<LevelLootTally> current;
  int32_t gold_at_start_ = 0;
};

}  // namespace hg
