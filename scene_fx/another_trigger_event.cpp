#include "scene_fx/another_trigger_event.h"

#include <cstdint>
#include <limits>

#include "core/physics/collider.h"
#include "core/prefs/prefs_store.h"

namespace hg {

void AnotherTriggerEvent::OnFirstFrame() {
  PrefsStore& prefs = PrefsStore::Global();
  prefs.SetInt(kCounterKey, 0);
  counter = prefs.GetInt(kCounterKey);
}

void AnotherTriggerEvent::OnVolumeEnter(Collider& other) {
  if (other.sceneObject().tag() != otherTag) return;
  BoxCollider* volume = sceneObject().Find<BoxCollider>();
  if (volume != nullptr) {
    if (!volume->enabled()) return;  // spent: a contact queued in the step that switched it off
    volume->set_enabled(false);
  }
  otherObj = &other.sceneObject();
  OnTriggerEnterEvent.Fire();
  PrefsStore& prefs = PrefsStore::Global();
  const int32_t stored = prefs.GetInt(kCounterKey);
  // A hand-edited save could hold the top value; the count stops there rather than overflow.
  prefs.SetInt(kCounterKey, stored < std::numeric_limits<int32_t>::max() ? stored + 1 : stored);
  counter = prefs.GetInt(kCounterKey);
}

}  // namespace hg
