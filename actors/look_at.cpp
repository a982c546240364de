/*
 * Turns an object towards its target anew on each frame.
 */
#include "actors/look_at.h"

namespace hg {

void LookAt::OnFrame() {
  if (const SceneObject* t = target.get()) {
    transform().LookAt(t->transform().position(), -Vec3::right());
  }
}

}  // namespace hg
