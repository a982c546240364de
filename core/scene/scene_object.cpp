/*
 * Tracks whether an object is active in its tree and owns its components. A flag change recomputes
 * the cached activity from this object down and reports each real change to the engine. Attaching
 * a component links it to its object and kind before the engine hears of it. That kind then serves
 * lookup and Notify by name.
 */
#include "core/scene/scene_object.h"

#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"
#include "core/scene/game_component.h"

namespace hg {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::set_layer(int layer) {
  layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

void SceneObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  RefreshActiveInTree();
}

void SceneObject::RefreshActiveInTree() {
  const Transform* parent = transform_.parent();
  const bool now = active_self_ && (parent == nullptr || parent->sceneObject().activeInTree());
  // Under an inactive parent the result stays false whatever the own flag, so switching it there
  // reports nothing.
  if (now != active_in_hierarchy_) {
    const bool was = active_in_hierarchy_;
    // Stored before the engine is told, so hooks that read activeInTree see the new state.
    active_in_hierarchy_ = now;
    engine_->ActivationChanged(*this, was);
  }
  // Index loop: hooks may re-parent or create children meanwhile.
  for (size_t i = 0; i < transform_.children().size(); ++i) {
    transform_.children()[i]->sceneObject().RefreshActiveInTree();
  }
}

void SceneObject::KeepAcrossScenes() {
  // Only whole hierarchies carry over; marking a child marks its root.
  transform_.root().sceneObject().survives_ = true;
}

void SceneObject::Attach(std::unique_ptr<GameComponent> component) {
  GameComponent& c = *component;
  c.object_ = this;
  // typeid on the reference gives the most derived type; an unregistered one leaves kind_ null,
  // and lookups by name then skip the component.
  c.kind_ = TypeRegistry::Global().FindKind(typeid(c));
  // Ownership moves first, so hooks run from ComponentAttached can already find the component; c
  // stays valid because only the pointer moves.
  components_.push_back(std::move(component));
  engine_->ComponentAttached(c);
}

GameComponent* SceneObject::Add(const ComponentKind& kind) {
  if (!kind.create) return nullptr;
  std::unique_ptr<GameComponent> component = kind.create();
  GameComponent* raw = component.get();
  Attach(std::move(component));
  return raw;
}

GameComponent* SceneObject::FindByKind(std::string_view kind_name) const {
  for (const auto& c : components_) {
    if (c->kind() != nullptr && c->kind()->IsA(kind_name)) return c.get();
  }
  return nullptr;
}

void SceneObject::Notify(std::string_view name, int arg) {
  const OpArg with = OpArg::Int(arg);
  const OpArg without;
  // Index loop: a receiver may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    GameComponent& c = *components_[i];
    if (c.kind() == nullptr) continue;
    // The int form wins: a kind that registers both forms runs just that one.
    if (const OpInfo* op = c.kind()->FindOp(name, ArgType::Int)) {
      op->invoke(c, with);
    } else if (const OpInfo* bare = c.kind()->FindOp(name, ArgType::None)) {
      bare->invoke(c, without);
    }
  }
}

void SceneObject::Notify(std::string_view name) {
  const OpArg without;
  for (size_t i = 0; i < components_.size(); ++i) {
    GameComponent& c = *components_[i];
    if (c.kind() == nullptr) continue;
    if (const OpInfo* op = c.kind()->FindOp(name, ArgType::None)) op->invoke(c, without);
  }
}

}  // namespace hg
