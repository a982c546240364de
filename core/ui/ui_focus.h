#pragma once
// UI focus: which control is selected.

#include "core/scene/game_component.h"
#include "core/scene/object.h"

namespace hg {

/// The scene's handle on UI focus. The selection itself lives in the UI system, so focus works
/// (and clicks select their button) even in a scene without a UiFocus; the component is
/// what game code reaches through `current()`.
class UiFocus final : public GameComponent {
 public:
  /// Selected when this event system is first enabled, when set.
  Ref<SceneObject> firstFocused;

  /// The most recently enabled event system still enabled in the running engine, or nullptr.
  static UiFocus* current();
  /// The selected object, or nullptr (none, or destroyed since).
  SceneObject* focused() const;
  /// Selects `object`; nullptr clears the selection.
  void SetFocus(SceneObject* object);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;
};

}  // namespace hg
