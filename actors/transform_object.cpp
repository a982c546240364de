/*
 * Starts a move tween and a turn tween towards a marker; if either object is missing, neither
 * starts.
 */
#include "actors/transform_object.h"

#include "core/tween/tweens.h"

namespace hg {

void TransformObject::TransformMyObj() {
  SceneObject* moved = obj.get();
  const SceneObject* marker = pos.get();
  if (moved == nullptr || marker == nullptr) return;
  Tweens::Move(moved->transform(), marker->transform().position(), time);
  Tweens::Rotate(moved->transform(), marker->transform().euler(), time);
}

}  // namespace hg
