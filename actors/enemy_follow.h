#pragma once
// A creature that, from two seconds after its start, chases the player between 10 and 50 units
// away and attacks closer than 10.

#include "core/scene/game_component.h"

namespace hg {

class Animator;
class NavAgent;

/// Idle while `startBool` is clear, while `isActive` is set (the default), with no known player,
/// or with the player more than 50 units away. Under 10 units: "RexAnim" and "dimeint" ← 2, the
/// destination unchanged. From 10 to 50 inclusive: the agents walk to the player, both
/// parameters ← 1.
///
/// The player: FindPlayer (two scaled seconds after the start) takes the object tagged
/// "Player" when none is known yet, and looks again every second until there is one.
class enemyfollow : public GameComponent {
 public:
  /// Run-time state: the player being chased.
  Ref<SceneObject> player;
  /// The animator on this object, before the first frame (the scene's value is kept when this
  /// object has none).
  Ref<Animator> myAnim;
  /// The same animator as `myAnim`, filled the same way.
  Ref<Animator> AnimDime;
  /// Run-time state: the agent on this object, twice.
  Ref<NavAgent> nma;
  Ref<NavAgent> nma2;
  /// While set, the creature does nothing.
  bool isActive = true;
  /// Set two seconds after the start; until then the creature does nothing.
  bool startBool = false;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  friend struct ActorsKindsAccess;
  /// Sets `startBool` and finds the player (run by name).
  void FindPlayer();
  void SetState(int value);
};

}  // namespace hg
