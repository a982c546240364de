#include "actors/crack_the_wall.h"

#include <limits>

#include "core/anim/animator.h"
#include "core/content/resources.h"
#include "core/physics/collider.h"
#include "core/render/mesh_view.h"

namespace hg {
namespace {

// By the number of hits before this one.
constexpr int kFirstCrackAt = 1;
constexpr int kSecondCrackAt = 2;
constexpr int kBreakAt = 5;

void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void CrackTheWall::OnVolumeLeave(Collider& other) {
  if (other.sceneObject().HasTag(tag)) isTrue = false;
}

void CrackTheWall::CrackWall() {
  isTrue = true;
  switch (counter) {
    case kFirstCrackAt:
      ShowCrack(crack_1);
      break;
    case kSecondCrackAt:
      ShowCrack(crack_2);
      break;
    case kBreakAt:
      Break();
      break;
    default:
      break;
  }
  SpawnEffect();
  // Saturates: endless wired hits must not wrap the count back into the crack stages.
  if (counter < std::numeric_limits<int>::max()) ++counter;
}

void CrackTheWall::ShowCrack(const Material* crack) const {
  if (MeshView* view = plane.get()) view->set_sharedMaterial(crack);
}

void CrackTheWall::Break() const {
  SetShown(wallBreaked, true);
  if (MeshView* view = plane.get()) view->sceneObject().SetActive(false);
  // The solid box: the trigger volume beside it keeps reporting.
  for (BoxCollider* box : sceneObject().FindAll<BoxCollider>()) {
    if (box->isVolume) continue;
    box->set_enabled(false);
    break;
  }
  SetShown(wallObj, false);
  if (Animator* anim = myAnim.get()) anim->Play("Idle");
}

void CrackTheWall::SpawnEffect() const {
  const SceneObject* at = particlePosition.get();
  if (particle == nullptr || at == nullptr) return;
  Templates::Spawn(*particle, at->transform().position(), Quat::identity());
}

}  // namespace hg
