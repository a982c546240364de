#pragma once
// The level's mission frame: places the chosen character at the spawn point when the level
// starts, and switches between the opening crash sequence and normal play.

#include <cstdint>

#include "core/scene/game_component.h"

namespace hg {

struct StoryKindsRegistration;

/// Before the first frame the character of roster index "SelectedPlayerCarIndex" (prefs store;
/// 0 when absent) is copied from its template in the PlayerBank roster to the top level of the
/// scene, at the world position and with the local rotation angles of `spawnLocation`, and the
/// copy becomes `player`.
///
/// No character is spawned (a warning says why, and `player` keeps its scene value) when the
/// index lies outside the roster (negative included) or the roster is missing. Without a
/// `spawnLocation` the copy stands where its template puts it (with a warning).
class MissionManager : public GameComponent {
 public:
  /// Prefs key of the roster index of the character to spawn.
  static constexpr const char* kSelectedIndexKey = "SelectedPlayerCarIndex";

  /// Where the character is placed.
  Ref<SceneObject> spawnLocation;
  /// The level's opening crash sequence.
  Ref<SceneObject> crashAnimation;
  /// The spawned character (replaced by the new copy before the first frame).
  Ref<SceneObject> player;
  /// The crashed helicopter of the level.
  Ref<SceneObject> crashedHeli;
  /// The level's first-aid box.
  Ref<SceneObject> firstAidBox;

  /// Reads the roster index, then spawns.
  void OnFirstFrame() override;

  /// The crash sequence (scene wiring): `crashAnimation` shown; `player`, `crashedHeli` and
  /// `firstAidBox` hidden, in that order.
  void OnLevel_1_CrahAnim();
  /// Normal play (scene wiring): `crashAnimation` hidden; `player`, `crashedHeli` and
  /// `firstAidBox` shown, in that order.
  void OnLevel_1_GamePlay();

  /// The roster index read before the first frame.
  int32_t selectedIndex() const { return selectedVehIndex; }

 private:
  friend struct StoryKindsRegistration;
  void SpawnPlayer();

  int32_t selectedVehIndex = 0;
};

}  // namespace hg
