#pragma once
// An object of the scene: name, tag, layer, active flag, transform and ordered components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene/object.h"
#include "core/scene/transform.h"

namespace hg {

class Engine;
class GameComponent;
struct ComponentKind;
template <class T>
std::unique_ptr<GameComponent> MakeComponent();

/// Owned by the Engine; created with Engine::CreateObject and destroyed with Engine::Destroy.
/// Components are owned by their object and kept in the order they were added.
class SceneObject final : public Object {
 public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject() override;

  Engine& engine() const { return *engine_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool HasTag(std::string_view tag) const { return tag_ == tag; }
  /// 0..31; values outside are clamped.
  int layer() const { return layer_; }
  void set_layer(int layer);

  bool activeFlag() const { return active_self_; }
  /// Active and every ancestor active.
  bool activeInTree() const { return active_in_hierarchy_; }
  /// Switches the own flag; enabled/disabled hooks run for every component whose object's
  /// hierarchy activity changes. Components of an object that was inactive since its creation are
  /// created (created hook) on first activation.
  void SetActive(bool active);

  /// Marks the object (it must be a root) to carry over when the scene changes.
  void KeepAcrossScenes();
  bool survivesSceneChange() const { return survives_; }
  /// True once destruction has been requested (it takes effect at the end of the frame).
  bool destroyRequested() const { return destroy_requested_; }

  const std::vector<std::unique_ptr<GameComponent>>& components() const { return components_; }

  /// Adds a component of kind T; its created and enabled hooks run now when the object is active
  /// (and the engine is not in the middle of loading a batch).
  template <class T>
  T* Add() {
    std::unique_ptr<GameComponent> component = MakeComponent<T>();
    T* raw = static_cast<T*>(component.get());
    Attach(std::move(component));
    return raw;
  }
  /// Adds a component through its registered kind.
  GameComponent* Add(const ComponentKind& kind);

  template <class T>
  T* Find() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  /// Depth first, this object first; inactive objects are skipped unless asked for.
  template <class T>
  T* FindInChildren(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = Find<T>()) return t;
    for (const Transform* child : transform_.children()) {
      if (T* t = child->sceneObject().FindInChildren<T>(include_inactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAllInChildren(bool include_inactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, include_inactive);
    return out;
  }
  /// This object first, then each ancestor.
  template <class T>
  T* FindInParents() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
      if (T* c = t->sceneObject().Find<T>()) return c;
    }
    return nullptr;
  }
  /// The first component whose registered kind is `kind_name` (or derives from it).
  GameComponent* FindByKind(std::string_view kind_name) const;

  /// Calls the operation `name` on every component that registers one: with `arg` when it takes
  /// an int, without when it takes nothing. Components with no such operation are skipped.
  void Notify(std::string_view name, int arg);
  void Notify(std::string_view name);

 private:
  friend class Engine;
  friend class Transform;
  void Attach(std::unique_ptr<GameComponent> component);
  void RefreshActiveInTree();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const Transform* child : transform_.children()) {
      child->sceneObject().CollectInChildren<T>(out, include_inactive);
    }
  }

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool survives_ = false;
  bool destroy_requested_ = false;
  uint32_t engine_index_ = 0;  // position in the engine's object list
  Transform transform_;
  std::vector<std::unique_ptr<GameComponent>> components_;
};

}  // namespace hg
