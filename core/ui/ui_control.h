#pragma once
// Base of the controls the pointer works (button, slider, scroll bar): interactable flag, focus,
// and the colour tint of its target graphic per state.

#include <cstdint>

#include "core/math/vec.h"
#include "core/scene/game_component.h"
#include "core/scene/object.h"
#include "core/ui/ui_graphic.h"
#include "core/ui/ui_types.h"

namespace hg {

/// The tints a control lays over its target graphic, one per state, times `colorMultiplier`.
struct ColorBlock {
  Rgba normalColor = Rgba::white();
  Rgba highlightedColor{245.f / 255, 245.f / 255, 245.f / 255, 1};
  Rgba pressedColor{200.f / 255, 200.f / 255, 200.f / 255, 1};
  Rgba selectedColor{245.f / 255, 245.f / 255, 245.f / 255, 1};
  Rgba disabledColor{200.f / 255, 200.f / 255, 200.f / 255, 0.5f};
  float colorMultiplier = 1;
};

enum class Transition : uint8_t { None, ColorTint };
/// A step of UI focus navigation (arrow keys, a gamepad's pad).
enum class NavDirection : uint8_t { Up, Down, Left, Right };
enum class SelectionState : uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };

class UiControl : public GameComponent {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  /// The graphic the tint goes on; the Image on the same object when left unset.
  Ref<UiGraphic> targetGraphic;

  /// `targetGraphic`, or (when it was never set) the Image on the same object, or nullptr.
  UiGraphic* target() const;

  /// Active, enabled and interactable: the pointer and scripts can work it.
  bool IsInteractable() const { return interactable && isLive(); }
  SelectionState currentSelectionState() const { return state_; }
  /// Sets the state and the target graphic's tint (the UI system does this every frame).
  void ApplyState(SelectionState state);

  void OnEnabled() override;
  void OnDisabled() override;

  // Pointer hooks, called by the UI system only while IsInteractable().
  /// The primary button went down on this control at `pointer` (screen pixels).
  virtual void OnPointerDown(Vec2 /*pointer*/, Vec2 /*screen*/) {}
  /// The button is held after going down on this control.
  virtual void OnPointerDrag(Vec2 /*pointer*/, Vec2 /*screen*/) {}
  /// Brings child visuals (fill, handle) in line with the control's value.
  virtual void UpdateVisuals() {}
  /// A navigation step while this control has the focus; true when the control used it (a
  /// slider moving its value), false to move the focus on.
  virtual bool OnNavigate(NavDirection /*direction*/) { return false; }
  /// The focus-press key (Space, a gamepad's A) while this control has the focus.
  virtual void OnFocusPress() {}

 private:
  SelectionState state_ = SelectionState::Normal;
};

/// The pointer's place along a control's rectangle as 0..1 in `direction`.
float PointerFraction(const Rect& rect, Vec2 pointer, UiDirection direction);
/// Sets `rt`'s anchors to span `from`..`to` along `direction` (0..1 each).
void SetAnchorSpan(UiRect& rt, float from, float to, UiDirection direction);

}  // namespace hg
