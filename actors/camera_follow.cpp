#include "actors/camera_follow.h"

#include "core/scene/engine.h"

namespace hg {

void cameraFollow::OnFirstFrame() {
  if (const SceneObject* target = TargetOB.get()) {
    Z = transform().position() - target->transform().position();
  }
}

void cameraFollow::OnLateFrame() {
  const SceneObject* target = TargetOB.get();
  const float dt = engine().time().frameInterval;
  // Without this, a paused camera would climb by `offSet` every frame, without bound.
  if (target == nullptr || !(dt > 0)) return;
  const Vec3 aim = target->transform().position();
  const Vec3 desired = aim + Z;
  Vec3 current = transform().position();
  current.y += offSet;
  const float t = Saturate(dt * SmootFactor);
  // A full step lands exactly on the desired place (the raised height fully replaced).
  transform().set_position(t >= 1 ? desired : current + (desired - current) * t);
  transform().LookAt(aim, Vec3::up());
}

}  // namespace hg
