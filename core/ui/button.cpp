/*
 * Press goes through UiSystem::Click, while a pointer press fires onClick directly.
 */
#include "core/ui/button.h"

#include "core/scene/engine.h"
#include "core/ui/ui_system.h"

namespace hg {

bool Button::Press() {
  return engine().system<UiSystem>().Click(*this);
}

void Button::OnPointerDown(Vec2 /*pointer*/, Vec2 /*screen*/) {
  onClick.Fire();
}

}  // namespace hg
