/*
 * Sets the engine input's lock mode and cursor visibility together, so that a locked pointer is
 * also hidden.
 */
#include "core/ui/pointer_lock.h"

#include "core/scene/engine.h"

namespace hg {

void PointerLock::Lock() {
  Input& input = engine().input();
  input.set_lockState(CursorLockMode::Locked);
  input.set_cursorVisible(false);
}

void PointerLock::Unlock() {
  Input& input = engine().input();
  input.set_lockState(CursorLockMode::None);
  input.set_cursorVisible(true);
}

}  // namespace hg
