#include "core/ui/scrollbar.h"

#include <cmath>

namespace hg {
namespace {
float Unit(float v) {
  return std::isnan(v) ? 0 : Saturate(v);
}
}  // namespace

void Scrollbar::set_value(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Fire();
}

void Scrollbar::SetValueWithoutNotify(float v) {
  value_ = Unit(v);
  UpdateVisuals();
}

void Scrollbar::set_size(float s) {
  size_ = Unit(s);
  UpdateVisuals();
}

void Scrollbar::OnPointerDrag(Vec2 pointer, Vec2 screen) {
  const float t = PointerFraction(UiRect::Of(sceneObject()).ScreenRect(screen), pointer, direction);
  // The handle's centre follows the pointer; a full-size handle cannot move.
  const float travel = 1 - size_;
  set_value(travel <= 0 ? 0 : (t - size_ * 0.5f) / travel);
}

void Scrollbar::UpdateVisuals() {
  if (UiRect* handle = handleRect.get()) {
    const float start = value_ * (1 - size_);
    SetAnchorSpan(*handle, start, start + size_, direction);
  }
}

}  // namespace hg
