#pragma once
// Places a character copy and its camera at a spawn point of the level.

#include "core/content/object_template.h"
#include "core/scene/game_component.h"

namespace hg {

/// Each SpawnPlayerpoint makes a new copy (`playerObject` holds the one made last); wiring that
/// spawns twice without DestroyPlayer in between leaves both copies in the level.
class SpawnPlayer : public GameComponent {
 public:
  /// The copy made last.
  Ref<SceneObject> playerObject;
  /// The character's template.
  const ObjectTemplate* player = nullptr;
  /// The camera that goes with it.
  Ref<SceneObject> playerCam;
  /// Where the copy and the camera go: its world position and its local rotation angles.
  Ref<SceneObject> spawnLocation;

  /// Copies `player` (nothing without a template), shows `playerCam`, puts both at the world
  /// position of `spawnLocation` with its local rotation angles, and logs "Done".
  void SpawnPlayerpoint();
  /// Removes `playerObject` and hides `playerCam`.
  void DestroyPlayer();
};

}  // namespace hg
