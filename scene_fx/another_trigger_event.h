#pragma once
// A one-shot trigger volume that counts its firing into the shared "TriggerCounter" key.

#include <string>

#include "core/events/scene_event.h"
#include "core/scene/game_component.h"

namespace hg {

class Collider;

/// Before its first frame it stores 0 under "TriggerCounter" (every such component of the scene
/// does, so they all count from 0) and reads it into `counter`. A collider of `otherTag` entering
/// switches off the box collider of its own object (the volume is spent until wiring switches it
/// on again), becomes `otherObj`, fires `OnTriggerEnterEvent`, then adds 1 to the stored count
/// and reads it into `counter`. Contacts that reach it while its box collider is off (several
/// entering in one physics step) are ignored, so a spent volume never counts twice. Without a
/// box collider on its object nothing is switched off and every matching entry counts.
class AnotherTriggerEvent : public GameComponent {
 public:
  static constexpr const char* kCounterKey = "TriggerCounter";

  std::string otherTag;
  SceneEvent OnTriggerEnterEvent;
  /// Run-time state: the last matching object.
  Ref<SceneObject> otherObj;
  /// The stored count as last read.
  int counter = 0;

  void OnFirstFrame() override;
  void OnVolumeEnter(Collider& other) override;
};

}  // namespace hg
