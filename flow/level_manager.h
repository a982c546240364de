#pragma once
// Shows the level contents of the chosen game mode.

#include "core/scene/game_component.h"

namespace hg {

/// Before the first frame, by "Mode": 1 shows `FriendRescue`, 2 `SisterRescue`, 3
/// `familyRescue`; any other value shows nothing. Nothing is ever hidden.
class LevelManager : public GameComponent {
 public:
  Ref<SceneObject> FriendRescue;
  Ref<SceneObject> SisterRescue;
  Ref<SceneObject> familyRescue;
  /// Leaves the mode contents as the scene has them.
  bool testMode = false;

  void OnFirstFrame() override;
};

}  // namespace hg
