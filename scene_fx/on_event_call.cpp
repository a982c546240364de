/*
 * Each action is a single SetActive through one helper that tolerates empty references.
 */
#include "scene_fx/on_event_call.h"

namespace hg {
namespace {

void Show(const Ref<SceneObject>& target, bool active) {
  if (SceneObject* o = target.get()) o->SetActive(active);
}

}  // namespace

void OnEventCall::OnCrack() {
  Show(crack, true);
}

void OnEventCall::NoCrack() {
  Show(crack, false);
}

// Moves no camera: it only shows the object, and nothing here hides it again.
void OnEventCall::CamShake() {
  Show(crashSound, true);
}

}  // namespace hg
