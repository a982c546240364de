/*
 * Turns a per-frame raycast into enter and leave messages by comparing the object struck now with
 * the remembered one, so a steady aim sends nothing.
 */
#include "doors/player_manual_opener.h"

#include "core/physics/physics.h"
#include "core/scene/engine.h"

namespace hg {
namespace {
constexpr const char* kCanInteract = "CanInteract";
constexpr const char* kCantInteract = "CantInteract";
}  // namespace

void PlayerManualOpener::OnFrame() {
  RayHit hit;
  SceneObject* struck = nullptr;
  if (Physics::Raycast(transform().position(), transform().forward(), check_distance, what_to_hit,
                       hit)) {
    struck = hit.sceneObject;
  }
  const int caster = transform().root().sceneObject().instanceId();
  if (struck == nullptr) {
    if (SceneObject* previous = target.get()) previous->Notify(kCantInteract, caster);
    target.reset();
    lastobjectname.reset();
    return;
  }
  if (!target) {
    target = struck;
    struck->Notify(kCanInteract, caster);
    lastobjectname = struck;
  }
  // Moving straight from A to B sends CantInteract to A, then CanInteract to B, in one frame.
  // After a first hit both references already equal struck, so this is skipped.
  if (target && struck != lastobjectname.get()) {
    target->Notify(kCantInteract, caster);
    target = struck;
    struck->Notify(kCanInteract, caster);
    lastobjectname = struck;
  }
}

}  // namespace hg
