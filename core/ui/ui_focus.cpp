#include "core/ui/event_system.h"

#include "core/scene/engine.h"
#include "core/ui/ui_system.h"

namespace hg {

EventSystem* EventSystem::current() {
  Engine* engine = Engine::CurrentOrNull();
  UiSystem* ui = engine == nullptr ? nullptr : engine->findSystem<UiSystem>();
  return ui == nullptr ? nullptr : ui->currentEventSystem();
}

SceneObject* EventSystem::currentSelectedGameObject() const {
  return engine().system<UiSystem>().selectedObject();
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
  engine().system<UiSystem>().SetSelectedObject(object);
}

void EventSystem::OnEnable() {
  engine().system<UiSystem>().AddEventSystem(*this);
}

void EventSystem::OnDisable() {
  if (UiSystem* ui = engine().findSystem<UiSystem>()) ui->RemoveEventSystem(*this);
}

void EventSystem::Start() {
  if (SceneObject* first = firstSelectedGameObject.get()) SetSelectedGameObject(first);
}

}  // namespace hg
