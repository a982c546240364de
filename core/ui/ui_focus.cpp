/*
 * Passes focus requests on to the engine's UiSystem, which holds the selection; a UiFocus
 * registers there while enabled and hands over its `firstFocused` on its first frame.
 */
#include "core/ui/ui_focus.h"

#include "core/scene/engine.h"
#include "core/ui/ui_system.h"

namespace hg {

UiFocus* UiFocus::current() {
  Engine* engine = Engine::CurrentOrNull();
  UiSystem* ui = engine == nullptr ? nullptr : engine->findSystem<UiSystem>();
  return ui == nullptr ? nullptr : ui->currentFocus();
}

SceneObject* UiFocus::focused() const {
  return engine().system<UiSystem>().selectedObject();
}

void UiFocus::SetFocus(SceneObject* object) {
  engine().system<UiSystem>().SetSelectedObject(object);
}

void UiFocus::OnEnabled() {
  engine().system<UiSystem>().AddFocus(*this);
}

void UiFocus::OnDisabled() {
  // findSystem, not system: without a UI system there is nothing to unregister from.
  if (UiSystem* ui = engine().findSystem<UiSystem>()) ui->RemoveFocus(*this);
}

void UiFocus::OnFirstFrame() {
  if (SceneObject* first = firstFocused.get()) SetFocus(first);
}

}  // namespace hg
