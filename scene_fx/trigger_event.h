#pragma once
// A trigger volume that fires a scene event for one tag, and completes the level on request.

#include <string>

#include "core/events/scene_event.h"
#include "core/scene/game_component.h"

namespace hg {

class Collider;

class TriggerEvent : public GameComponent {
 public:
  /// Compared exactly (case-sensitive) with the tag of the entering collider's object.
  std::string otherTag;
  SceneEvent OnTriggerEnterEvent;

  void OnVolumeEnter(Collider& other) override;

  /// Calls OnLevelComplete of the level's GameManager. Without one in play it logs the
  /// warning "TriggerEvent: no GameManager in play, the level cannot complete" and does nothing.
  void OnLevelComplete();
};

}  // namespace hg
