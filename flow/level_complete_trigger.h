#pragma once
// Trigger volumes that complete the level when an object of a given tag walks in.

#include <string>

#include "core/scene/game_component.h"

namespace hg {

class Collider;

/// Fires once: on the first matching entry it switches off the box collider of its own object,
/// completes the level through the GameManager instance and logs "On Level Complete Trigger".
class LevelComplete : public GameComponent {
 public:
  /// The tag that completes the level (this component's own, not its object's tag).
  std::string tag;

  void OnVolumeEnter(Collider& other) override;
  /// Completes the level through the GameManager instance.
  void OnlevelComplete();
};

/// Completes the level on the first matching entry, then hides its own object (so it fires
/// once).
class leveltrigger : public GameComponent {
 public:
  /// The tag that completes the level.
  std::string playerTag;

  void OnVolumeEnter(Collider& other) override;
};

/// Runs OnLevelComplete of the GameManager instance; without one, warns naming `caller`.
void CompleteLevelThroughManager(const char* caller);

}  // namespace hg
