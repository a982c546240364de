#pragma once
// Base of the visible UI elements (text and image): colour, raycast target, layout.

#include "core/math/vec.h"
#include "core/scene/game_component.h"
#include "core/ui/ui_rect.h"

namespace hg {

/// Shown while the component is enabled and its object active, under an enabled canvas.
class UiGraphic : public GameComponent {
 public:
  Rgba color = Rgba::white();
  /// Whether the pointer can hit this element (and so the button it belongs to).
  bool raycastTarget = true;

  /// The element's layout, added when missing.
  UiRect& uiRect() const;
  bool shown() const { return isLive(); }
  /// The colour a button currently lays over this element (white when none does); the draw
  /// list multiplies it with `color`, which stays what scripts set.
  Rgba tint() const { return tint_; }
  void set_tint(Rgba tint) { tint_ = tint; }

  void OnCreate() override;

 protected:
  /// The size a UiRect added for this element gets.
  virtual Vec2 defaultSize() const { return {100, 100}; }

 private:
  Rgba tint_ = Rgba::white();
};

}  // namespace hg
