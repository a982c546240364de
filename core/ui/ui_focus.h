#pragma once
// UI focus: which control is selected.

#include "core/scene/game_component.h"
#include "core/scene/object.h"

namespace hg {

/// The scene's handle on UI focus. The selection itself lives in the UI system, so focus works
/// (and clicks select their button) even in a scene without an EventSystem; the component is
/// what game code reaches through `current()`.
class EventSystem final : public GameComponent {
 public:
  /// Selected when this event system is first enabled, when set.
  Ref<SceneObject> firstSelectedGameObject;

  /// The most recently enabled event system still enabled in the running engine, or nullptr.
  static EventSystem* current();
  /// The selected object, or nullptr (none, or destroyed since).
  SceneObject* currentSelectedGameObject() const;
  /// Selects `object`; nullptr clears the selection.
  void SetSelectedGameObject(SceneObject* object);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
};

}  // namespace hg
