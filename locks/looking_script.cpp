#include "locks/looking_script.h"

#include <algorithm>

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
  mouseLook.x += input.Axis("Mouse X") * sensitivity;
  mouseLook.y += input.Axis("Mouse Y") * sensitivity;
  mouseLook.y = std::clamp(mouseLook.y, -kPitchLimit, kPitchLimit);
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
