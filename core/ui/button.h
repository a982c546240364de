#pragma once
// A push button.

#include "core/events/scene_event.h"
#include "core/ui/image.h"
#include "core/ui/ui_control.h"

namespace hg {

/// Fires `onClick` when the primary pointer button goes down on it (or a script clicks it)
/// while it is interactable.
class Button final : public UiControl {
 public:
  SceneEvent onClick;

  /// The target graphic when it is an image (the button's picture).
  Image* image() const { return dynamic_cast<Image*>(target()); }
  /// Clicks as the pointer would: selects the button and fires `onClick`, only when it is
  /// active, enabled and interactable. Returns whether it clicked.
  bool Press();

  void OnPointerDown(Vec2 pointer, Vec2 screen) override;
  void OnFocusPress() override { onClick.Fire(); }
};

}  // namespace hg
