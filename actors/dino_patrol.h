#pragma once
// A creature that patrols a loop of waypoints, chases the player inside its attack radius and
// attacks inside its attack distance, walking on the navmesh.

#include <string>
#include <vector>

#include "core/scene/game_component.h"

namespace hg {

class Animator;
class NavAgent;

/// Decides afresh every frame from the straight-line distance to the player: attack (below
/// `attackDistance` and `attackRadius`), chase (below `attackRadius`), else patrol (or stand,
/// with no waypoints). The integer animator parameter named by `AnimationState` follows: 2
/// attack, 1 patrol or chase, 0 standing with no waypoints. Does nothing while `attackMode` is
/// clear or no player is known.
///
/// The player: the scene may set it; if it has not by `attackAfter` seconds after the start,
/// `FindPlayer` takes the object tagged "Player" (looking again every second until there is
/// one).
class DinoPatrol : public GameComponent {
 public:
  bool attackMode = false;
  /// Seconds of scaled time from the first frame to FindPlayer.
  float attackAfter = 2;
  /// Name of the integer animator parameter this creature drives.
  std::string AnimationState;
  /// Attack inside this; also the agent's stopping distance. A waypoint counts as reached when
  /// the agent's remaining distance is below `attackDistance` + 5.
  float attackDistance = 0;
  /// Chase inside this.
  float attackRadius = 0;
  /// Waypoints in visiting order, wrapping to the first. A waypoint that has gone is skipped.
  std::vector<Ref<SceneObject>> points;
  /// Run-time state: index of the next waypoint.
  int destPoint = 0;
  /// Run-time state: the agent on this object (before the first frame).
  Ref<NavAgent> agent;
  Ref<SceneObject> player;
  /// The animator on this object, taken before the first frame (the scene's value is kept
  /// when this object has none).
  Ref<Animator> myAnim;
  /// Run-time state: the last measured distance to the player.
  float distance = 100;

  /// Takes its agent and animator, switches the agent's braking off, gives it `attackDistance`
  /// as stopping distance and schedules FindPlayer.
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  friend struct ActorsKindsAccess;
  /// Takes the object tagged "Player" when no player is set (run by name).
  void FindPlayer();
  /// Sends the agent to waypoint `destPoint` and moves the index on, wrapping.
  void GotoNextPoint();
  void Chase(const SceneObject& target);
  void Patrol();
  void SetState(int value);
  /// "<object name> (Animator)", or "null": what chase frames log about the animator.
  const std::string& AnimatorText();

  Ref<Animator> described_;
  bool described_live_ = false;
  std::string description_ = "null";
};

}  // namespace hg
