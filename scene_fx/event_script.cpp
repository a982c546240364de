/*
 * Forwards enable, disable and wiring calls to scene events, and can activate an object after a
 * delay.
 */
#include "scene_fx/event_script.h"

namespace hg {

void EventScript::OnEnabled() {
  OnEnableEvent.Fire();
}

void EventScript::OnDisabled() {
  OnDisableEvent.Fire();
}

void EventScript::DoSomeThing() {
  OnCustomEvent.Fire();
}

void EventScript::LateCallObj() {
  // Found by name, so the string must match LateMe.
  CallLater("LateMe", 2);
}

void EventScript::LateMe() {
  if (SceneObject* o = obj.get()) o->SetActive(true);
}

}  // namespace hg
