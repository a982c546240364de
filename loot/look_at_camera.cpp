/*
 * Settles on a camera once, then turns the object toward it in each frame it stays enabled.
 */
#include "loot/look_at_camera.h"

#include "core/render/camera.h"

namespace hg {

void LookAtCamera::OnFirstFrame() {
  if (!targetCamera) targetCamera = Camera::Current();
}

void LookAtCamera::OnFrame() {
  if (const Camera* camera = targetCamera.get()) {
    Transform& self = transform();
    // Sets the facing anew each time, so the offset below does not build up over frames.
    self.LookAt(camera->transform().position(), Vec3::up());
    // Quat::Euler applies z, then x, then y.
    self.set_rotation(self.rotation() * Quat::Euler(offsetRotation));
  }
  if (!alwaysLookAt) set_enabled(false);
}

}  // namespace hg
