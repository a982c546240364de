#pragma once
// A creature that, from one second after its start, always walks towards the player and stands
// or moves by distance.

#include "core/scene/game_component.h"

namespace hg {

class Animator;
class NavAgent;

/// Every frame with a player: the agent walks to the player's position. "ABC" ← 0 closer than
/// `stoppingDistance`, else 1; until the player is found the distance reads 100.
class FollowTargetAI : public GameComponent {
 public:
  /// Run-time state: the agent on this object.
  Ref<NavAgent> agent;
  /// Taken by tag ("Player") one scaled second after the start.
  Ref<SceneObject> player;
  /// The animator on this object, before the first frame (the scene's value is kept when this
  /// object has none).
  Ref<Animator> myAnim;
  /// The agent's stopping distance; closer than this the creature stands.
  float stoppingDistance = 0;
  /// Run-time state: the last measured distance to the player.
  float distance = 100;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  friend struct ActorsKindsAccess;
  /// Takes the object tagged "Player", switches the agent's braking off and logs
  /// "Anim Speed after: " with the animator's speed (run by name).
  void FindPlayer();
};

}  // namespace hg
