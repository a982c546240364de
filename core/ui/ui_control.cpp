/*
 * Keeps a control's state, tints its graphic to match, and turns pointer places into fractions and
 * fractions into anchors. Enabling registers the control with the UI system; disabling removes it
 * and resets the tint. The two free functions share one convention for directions, so a fraction
 * read from the pointer can be given back as an anchor span.
 */
#include "core/ui/ui_control.h"

#include "core/scene/engine.h"
#include "core/ui/image.h"
#include "core/ui/ui_system.h"

namespace hg {
namespace {

Rgba Times(Rgba c, float m) {
  return {Saturate(c.r * m), Saturate(c.g * m), Saturate(c.b * m), Saturate(c.a * m)};
}

Rgba TintFor(const ColorBlock& colors, SelectionState state) {
  switch (state) {
    case SelectionState::Highlighted:
      return colors.highlightedColor;
    case SelectionState::Pressed:
      return colors.pressedColor;
    case SelectionState::Selected:
      return colors.selectedColor;
    case SelectionState::Disabled:
      return colors.disabledColor;
    case SelectionState::Normal:
      break;
  }
  return colors.normalColor;
}

bool Vertical(UiDirection d) {
  return d == UiDirection::BottomToTop || d == UiDirection::TopToBottom;
}
bool Reversed(UiDirection d) {
  return d == UiDirection::RightToLeft || d == UiDirection::TopToBottom;
}

}  // namespace

void UiControl::ApplyState(SelectionState state) {
  state_ = state;
  UiGraphic* g = target();
  if (g == nullptr) return;
  // With no colour transition, white clears a tint left from an earlier setting.
  g->set_tint(transition == Transition::ColorTint
                  ? Times(TintFor(colors, state), colors.colorMultiplier)
                  : Rgba::white());
}

UiGraphic* UiControl::target() const {
  // Looked up on use, so the image may be added before or after the control.
  if (targetGraphic.assigned()) return targetGraphic.get();
  // Reached only when no target is assigned; an assigned one whose get() gives null does not fall
  // back to the Image.
  return sceneObject().Find<Image>();
}

void UiControl::OnEnabled() {
  engine().system<UiSystem>().AddControl(*this);
  UpdateVisuals();
}

void UiControl::OnDisabled() {
  if (UiSystem* ui = engine().findSystem<UiSystem>()) ui->RemoveControl(*this);
  // Without this a pressed or highlighted tint would stay on the graphic after the control is
  // removed.
  ApplyState(SelectionState::Normal);
}

float PointerFraction(const Rect& rect, Vec2 pointer, UiDirection direction) {
  const bool v = Vertical(direction);
  const float length = v ? rect.height : rect.width;
  // Written as a negation to catch NaN too. The result is 0 even for reversed directions.
  if (!(length > 0)) return 0;
  const float t = Saturate(((v ? pointer.y - rect.y : pointer.x - rect.x)) / length);
  return Reversed(direction) ? 1 - t : t;
}

void SetAnchorSpan(UiRect& rt, float from, float to, UiDirection direction) {
  const bool v = Vertical(direction);
  float lo = Saturate(from);
  float hi = Saturate(to);
  if (Reversed(direction)) {
    // Mirroring swaps the ends: 0.2 to 0.5 becomes 0.5 to 0.8, which keeps the lower anchor first.
    const float l = 1 - hi;
    hi = 1 - lo;
    lo = l;
  }
  if (v) {
    rt.anchorMin = {0, lo};
    rt.anchorMax = {1, hi};
  } else {
    rt.anchorMin = {lo, 0};
    rt.anchorMax = {hi, 1};
  }
}

}  // namespace hg
