#include "core/ui/selectable.h"

#include "core/scene/engine.h"
#include "core/ui/image.h"
#include "core/ui/ui_system.h"

namespace hg {
namespace {

Rgba Times(Rgba c, float m) {
  return {Clamp01(c.r * m), Clamp01(c.g * m), Clamp01(c.b * m), Clamp01(c.a * m)};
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

void Selectable::ApplyState(SelectionState state) {
  state_ = state;
  Graphic* g = target();
  if (g == nullptr) return;
  g->set_tint(transition == Transition::ColorTint
                  ? Times(TintFor(colors, state), colors.colorMultiplier)
                  : Rgba::white());
}

Graphic* Selectable::target() const {
  // Looked up on use, so the image may be added before or after the control.
  if (targetGraphic.assigned()) return targetGraphic.get();
  return gameObject().GetComponent<Image>();
}

void Selectable::OnEnable() {
  engine().system<UiSystem>().AddSelectable(*this);
  UpdateVisuals();
}

void Selectable::OnDisable() {
  if (UiSystem* ui = engine().findSystem<UiSystem>()) ui->RemoveSelectable(*this);
  ApplyState(SelectionState::Normal);
}

float PointerFraction(const Rect& rect, Vec2 pointer, UiDirection direction) {
  const bool v = Vertical(direction);
  const float length = v ? rect.height : rect.width;
  if (!(length > 0)) return 0;
  const float t = Clamp01(((v ? pointer.y - rect.y : pointer.x - rect.x)) / length);
  return Reversed(direction) ? 1 - t : t;
}

void SetAnchorSpan(RectTransform& rt, float from, float to, UiDirection direction) {
  const bool v = Vertical(direction);
  float lo = Clamp01(from);
  float hi = Clamp01(to);
  if (Reversed(direction)) {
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
