#pragma once
// Passes trigger-volume and collision contacts with objects of one tag on to scene events.

#include <string>

#include "core/events/scene_event.h"
#include "core/scene/game_component.h"

namespace hg {

class Collider;
struct Contact;

/// Tags compare exactly (case-sensitive) with the tag of the other collider's object.
/// - Enter: a collider of `otherTag` becomes `otherObj`, then `OnTriggerEnterEvent` fires.
/// - Leave: `OnTriggerExitEvent` fires for any collider, with no tag test.
/// - Contact (a collision begins): logs "outside Tag Trigger Enter"; for `otherTag` it then logs
///   "Inside Tag Trigger Enter", sets `otherObj` and fires `OnCollisionEnterEvent`.
class OnTriggerEnvent : public GameComponent {
 public:
  SceneEvent OnTriggerEnterEvent;
  SceneEvent OnTriggerExitEvent;
  SceneEvent OnCollisionEnterEvent;
  std::string otherTag;
  /// Run-time state: the last matching object.
  Ref<SceneObject> otherObj;

  void OnVolumeEnter(Collider& other) override;
  void OnVolumeLeave(Collider& other) override;
  void OnContact(const Contact& collision) override;

  /// Shows (true) or hides `otherObj`; nothing happens before an object has matched or once it
  /// is gone.
  void SetOtherObject(bool other);
};

}  // namespace hg
