/*
 * Turns calls on a transform into entries of a TweenSystem, which applies them as it advances.
 * Move and Rotate reach the system through the engine that owns the transform, while Kill and
 * IsActive have only a handle and so ask the current engine. The start pose is read once, at the
 * call.
 */
#include "core/tween/tweens.h"

#include <cmath>

#include "core/scene/engine.h"
#include "core/scene/scene_object.h"
#include "core/tween/tween_system.h"

namespace hg {
namespace {

// The signed turn from `from` to `to` the shorter way, in -180..180 degrees.
float ShortestDelta(float from, float to) {
  // The remainder keeps the sign of the difference and stays inside -360..360, so one correction
  // is enough: from 350 to 10, -340 becomes 20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

TweenSystem& SystemOf(Transform& t) {
  return t.sceneObject().engine().system<TweenSystem>();
}

}  // namespace

TweenHandle Tweens::Move(Transform& transform, Vec3 world_target, float seconds, Ease ease) {
  return SystemOf(transform).Begin(transform.sceneObject(), TweenChannel::Position,
                                   transform.position(), world_target, seconds, ease);
}

TweenHandle Tweens::Rotate(Transform& transform, Vec3 world_euler_target, float seconds,
                           Ease ease) {
  const Vec3 from = transform.euler();
  // Each angle ends at start + shortest turn, which may lie outside 0..360; rotations do not mind.
  const Vec3 to{from.x + ShortestDelta(from.x, world_euler_target.x),
                from.y + ShortestDelta(from.y, world_euler_target.y),
                from.z + ShortestDelta(from.z, world_euler_target.z)};
  return SystemOf(transform).Begin(transform.sceneObject(), TweenChannel::Euler, from, to, seconds,
                                   ease);
}

void Tweens::Kill(TweenHandle tween) {
  // Without a current engine or a tween system, there is nothing to end.
  if (Engine* e = Engine::CurrentOrNull()) {
    if (TweenSystem* s = e->findSystem<TweenSystem>()) s->Kill(tween);
  }
}

bool Tweens::IsActive(TweenHandle tween) {
  Engine* e = Engine::CurrentOrNull();
  TweenSystem* s = e != nullptr ? e->findSystem<TweenSystem>() : nullptr;
  return s != nullptr && s->IsActive(tween);
}

}  // namespace hg
