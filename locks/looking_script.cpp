#include "locks/looking_script.h"

#include <algorithm>
#include <cmath>

#include "core/scene/engine.h"

namespace hg {

void LookingScript::OnFirstFrame() {
  Transform* parent = transform().parent();
  character = parent == nullptr ? nullptr : &parent->sceneObject();
  can_look = true;
  LockCursor();
}

void LookingScript::OnFrame() {
  if (!can_look) return;
  const Input& input = engine().input();
  // What accumulates stays bounded whatever the input or sensitivity: the yaw wraps at a full
  // turn, the pitch is clamped, and a turn that is not a finite number is dropped.
  const float yaw = input.Axis("Mouse X") * sensitivity;
  const float pitch = input.Axis("Mouse Y") * sensitivity;
  if (std::isfinite(yaw)) mouseLook.x = std::fmod(mouseLook.x + yaw, 360.0f);
  if (std::isfinite(pitch))
    mouseLook.y = std::clamp(mouseLook.y + pitch, -kPitchLimit, kPitchLimit);
  // Negative about x tilts the camera up for positive pointer movement.
  transform().set_localRotation(Quat::AngleAxis(-mouseLook.y, Vec3::right()));
  if (SceneObject* body = character.get()) {
    Transform& t = body->transform();
    t.set_localRotation(Quat::AngleAxis(mouseLook.x, t.up()));
  }
}

void LookingScript::LockCursor() {
  Input& input = engine().input();
  input.set_lockState(CursorLockMode::Locked);
  input.set_cursorVisible(false);
}

void LookingScript::UnlockCursor() {
  Input& input = engine().input();
  input.set_lockState(CursorLockMode::None);
  input.set_cursorVisible(true);
}

}  // namespace hg
