/*
 * Filters contacts by the other object's tag and turns the matching ones into scene events,
 * remembering the object so that SetOtherObject can act on it later.
 */
#include "scene_fx/on_trigger_envent.h"

#include "core/log/log.h"
#include "core/physics/collider.h"
#include "core/physics/contact.h"

namespace hg {

void OnTriggerEnvent::OnVolumeEnter(Collider& other) {
  SceneObject& object = other.sceneObject();
  if (object.tag() != otherTag) return;
  // Stored before firing, so a listener that calls SetOtherObject reaches this object and not the
  // previous match.
  otherObj = &object;
  OnTriggerEnterEvent.Fire();
}

// `otherObj` is kept on leaving, so it can still be shown or hidden afterwards.
void OnTriggerEnvent::OnVolumeLeave(Collider& /*other*/) {
  OnTriggerExitEvent.Fire();
}

void OnTriggerEnvent::OnContact(const Contact& collision) {
  Log::Info("outside Tag Trigger Enter");
  // The other collider's own object, as for volume contacts (not its rigid body's object).
  if (collision.collider == nullptr) return;
  SceneObject* object = &collision.collider->sceneObject();
  if (object->tag() != otherTag) return;
  Log::Info("Inside Tag Trigger Enter");
  otherObj = object;
  OnCollisionEnterEvent.Fire();
}

void OnTriggerEnvent::SetOtherObject(bool other) {
  if (SceneObject* o = otherObj.get()) o->SetActive(other);
}

}  // namespace hg
