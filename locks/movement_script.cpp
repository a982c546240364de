/*
 * Turns the movement axes into pushes on the object's rigid body, once a frame. The speed is
 * limited first, then the body is stopped or pushed, and the jump comes last so that a stop in the
 * same frame does not erase it.
 */
#include "locks/movement_script.h"

#include "core/physics/rigid_body.h"
#include "core/scene/engine.h"

namespace hg {

void MovementScript::OnFirstFrame() {
  rb = sceneObject().Find<RigidBody>();
  can_control = true;
}

void MovementScript::OnFrame() {
  RigidBody* body = rb.get();
  if (body == nullptr) return;
  Vec3 velocity = body->velocity();
  const float squared = Dot(velocity, velocity);
  // A velocity of (0, -8, 6) has length 10 and becomes (0, -1.6, 1.2).
  if (squared > kSpeedLimit * kSpeedLimit) velocity = velocity * (kSpeedLimit / Length(velocity));
  body->set_velocity(velocity);
  if (!can_control) {
    body->set_velocity(Vec3::zero());
    // Leaving here also skips the jump.
    return;
  }
  const Input& input = engine().input();
  const float horizontal = input.Axis("Horizontal");
  const float vertical = input.Axis("Vertical");
  if (horizontal == 0 && vertical == 0) {
    body->set_velocity(Vec3::zero());
  } else {
    const float step = speed * engine().time().frameInterval;
    body->AddRelativeForce({horizontal * step, 0, vertical * step}, PushKind::Impulse);
  }
  if (input.KeyPressed(Key::Space)) {
    body->AddRelativeForce({0, kJumpImpulse, 0}, PushKind::Impulse);
  }
}

}  // namespace hg
