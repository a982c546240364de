#pragma once
// The UI engine service: keeps the canvases, does the pointer hit test and clicks, holds UI
// focus and the immediate-mode boxes, and builds the draw list for the front end.

#include <vector>

#include "core/math/vec.h"
#include "core/scene/engine_system.h"
#include "core/scene/object.h"
#include "core/ui/gui.h"
#include "core/ui/text_measure.h"
#include "core/ui/ui_control.h"
#include "core/ui/ui_draw_list.h"
#include "core/ui/ui_rect.h"

namespace hg {

class Engine;
class Input;
class Button;
class Canvas;
class UiFocus;
class UiGraphic;
class SceneObject;
class UiControl;

/// Focus navigation, for the keyboard alone and gamepads: Tab (Shift+Tab backwards) moves the
/// focus to the next shown interactable control in reading order (rows from the top, then left
/// to right); while the pointer is not locked for mouse look, the arrow keys move it to the
/// nearest control in that direction (a focused slider takes the steps along it instead); Space
/// presses the focused control. The first step with nothing focused focuses the UiFocus's
/// `firstFocused`, else the first control in reading order. A focus reached this way is outlined
/// in the draw list; a pointer press, or code that sets the selection, ends it. Return is left to
/// the game (a keypad checks its code with it), so that one key never does two things.
///
/// Pointer rules (screen pixels, origin lower-left): the element under the pointer is the last
/// drawn shown raycast-target graphic whose rectangle holds it, over every enabled canvas. Its
/// nearest enabled control (on it or an ancestor below the canvas) receives the pointer; a control
/// that is not interactable swallows it, and a graphic with no control blocks what lies below.
/// When the primary button goes down, that control is selected (nothing: the selection clears)
/// and worked: a button fires onClick, a slider or scroll bar takes the pointer's place; while
/// the button stays held the same slider or scroll bar follows the pointer.
class UiSystem final : public EngineSystem {
 public:
  explicit UiSystem(Engine& engine);

  /// True when the pointer was over a raycast-target element of an enabled canvas in this frame's
  /// pointer phase, in the running engine (false without one); the camera ray skips then.
  static bool IsPointerOverUi();
  bool pointerOverUi() const { return pointer_over_; }
  /// Whether a pointer at `point` on a `screen`-sized screen would land on the UI (a shown
  /// raycast-target element of an enabled canvas): touch input asks before a finger looks around.
  bool IsOverUi(Vec2 point, Vec2 screen) { return HitTest(point, screen).graphic != nullptr; }

  /// Clicks `button` as a script would: only when it is active, enabled and interactable; it is
  /// selected, then onClick fires. Returns whether it clicked.
  bool Click(Button& button);

  // --- Focus ---
  SceneObject* selectedObject() const { return selected_.get(); }
  void SetSelectedObject(SceneObject* object) {
    selected_ = object;
    navigating_ = false;
  }
  /// The most recently enabled UiFocus still enabled, or nullptr.
  UiFocus* currentFocus() const;

  /// One navigation step (see the class comment); returns whether the focus or a value moved.
  bool Navigate(NavDirection direction);
  /// Tab: the next (or previous) control in reading order.
  bool FocusNext(bool backwards = false);
  /// Presses the navigated focus; false when there is none.
  bool PressFocused();
  /// True while a focus reached by navigation is shown.
  bool navigating() const { return navigating_ && selected_.get() != nullptr; }

  // --- Drawing ---
  /// Every shown element of the enabled canvases in drawing order, laid out for `screen`.
  /// The list's storage is reused by the next call.
  const std::vector<UiDrawItem>& BuildDrawList(Vec2 screen);
  /// The same for the input layer's screen size.
  const std::vector<UiDrawItem>& BuildDrawList();
  /// What texts are measured with: the front end's font, or the built-in metrics.
  const TextMeasure& textMeasure() const {
    return measure_ != nullptr ? *measure_ : BuiltinTextMeasure::Get();
  }
  /// Not owned; nullptr goes back to the built-in metrics.
  void set_textMeasure(const TextMeasure* measure) { measure_ = measure; }
  GuiBoxList& guiBoxes() { return gui_; }
  const GuiBoxList& guiBoxes() const { return gui_; }
  /// Enabled root canvases in drawing order; refreshed by the pointer phase and BuildDrawList.
  const std::vector<Canvas*>& canvasesInDrawingOrder() const { return ordered_; }

  // --- Frame ---
  void PointerPhase() override;
  void Advance(float scaled_dt, float real_dt) override;
  /// Before the camera ray of the physics service, which asks IsPointerOverUi.
  int order() const override { return -100; }

  // --- Registration (components call these from their enable/disable hooks) ---
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void AddControl(UiControl& selectable);
  void RemoveControl(UiControl& selectable);
  void AddFocus(UiFocus& events);
  void RemoveFocus(UiFocus& events);

 private:
  struct Hit {
    UiGraphic* graphic = nullptr;
    int32_t sortingOrder = 0;
  };
  void OrderCanvases();
  template <class Visit>
  void Walk(SceneObject& object, const UiFrame& frame, int32_t order, Visit& visit);
  template <class Visit>
  void WalkCanvases(Vec2 screen, Visit& visit);
  Hit HitTest(Vec2 pointer, Vec2 screen);
  UiControl* ControlOf(UiGraphic& graphic) const;
  void UpdateStates(const UiControl* hovered);
  void NavigationPhase(const Input& input);
  /// The shown, interactable control on `object`, or nullptr.
  UiControl* ShownControl(SceneObject* object) const;
  bool Shown(const UiControl& control) const;
  Rect RectOf(const UiControl& control) const;
  UiControl* FirstFocus() const;
  void Focus(UiControl& control);
  void AddFocusOutline();

  Engine* engine_;
  std::vector<Canvas*> canvases_;  // enabled, in enabling order
  std::vector<Canvas*> ordered_;   // scratch: root canvases by drawing order
  std::vector<UiControl*> controls_;
  std::vector<UiFocus*> event_systems_;
  std::vector<UiDrawItem> draw_items_;
  GuiBoxList gui_;
  Ref<SceneObject> selected_;
  Ref<UiControl> pressed_;  // the control the held primary button went down on
  const TextMeasure* measure_ = nullptr;
  bool pointer_over_ = false;
  bool navigating_ = false;
  Vec2 screen_{1280, 720};  // the pointer phase's screen, for navigation
};

}  // namespace hg
