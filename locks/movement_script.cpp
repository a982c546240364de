#include "locks/movement_script.h"

#include "core/physics/rigidbody.h"
#include "core/scene/engine.h"

namespace hg {

void MovementScript::Start() {
  rb = gameObject().GetComponent<Rigidbody>();
  can_control = true;
}

void MovementScript::Update() {
  Rigidbody* body = rb.get();
  if (body == nullptr) return;
  Vec3 velocity = body->velocity();
  const float squared = Dot(velocity, velocity);
  if (squared > kSpeedLimit * kSpeedLimit) velocity = velocity * (kSpeedLimit / Length(velocity));
  body->set_velocity(velocity);
  if (!can_control) {
    body->set_velocity(Vec3::zero());
    return;
  }
  const Input& input = engine().input();
  const float horizontal = input.GetAxisRaw("Horizontal");
  const float vertical = input.GetAxisRaw("Vertical");
  if (horizontal == 0 && vertical == 0) {
    body->set_velocity(Vec3::zero());
  } else {
    const float step = speed * engine().time().deltaTime;
    body->AddRelativeForce({horizontal * step, 0, vertical * step}, ForceMode::Impulse);
  }
  if (input.GetKeyDown(KeyCode::Space)) {
    body->AddRelativeForce({0, kJumpImpulse, 0}, ForceMode::Impulse);
  }
}

}  // namespace hg
