#include "doors/player_manual_opener.h"

#include "core/physics/physics.h"
#include "core/scene/engine.h"

namespace hg {
namespace {
constexpr const char* kCanInteract = "CanInteract";
constexpr const char* kCantInteract = "CantInteract";
}  // namespace

void PlayerManualOpener::Update() {
  RaycastHit hit;
  SceneObject* struck = nullptr;
  if (Physics::Raycast(transform().position(), transform().forward(), check_distance, what_to_hit,
                       hit)) {
    struck = hit.gameObject;
  }
  const int caster = transform().root().gameObject().GetInstanceID();
  if (struck == nullptr) {
    if (SceneObject* previous = target.get()) previous->SendMessage(kCantInteract, caster);
    target.reset();
    lastobjectname.reset();
    return;
  }
  if (!target) {
    target = struck;
    struck->SendMessage(kCanInteract, caster);
    lastobjectname = struck;
  }
  if (target && struck != lastobjectname.get()) {
    target->SendMessage(kCantInteract, caster);
    target = struck;
    struck->SendMessage(kCanInteract, caster);
    lastobjectname = struck;
  }
}

}  // namespace hg
