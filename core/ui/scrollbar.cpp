/*
 * Keeps a value and a handle size within 0..1 and places the handle from both. Dragging and
 * navigation end in set_value, which stores through SetValueWithoutNotify and then fires
 * onValueChanged if the stored value differs.
 */
#include "core/ui/scrollbar.h"

#include <algorithm>

#include <cmath>

namespace hg {
namespace {
// NaN must not be stored: it compares unequal even to itself, so set_value would see a change
// every time.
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
  // With size 0.2, a pointer at 0.9 gives (0.9 - 0.1) / 0.8 = 1; beyond that the result exceeds 1
  // and set_value clamps it.
  set_value(travel <= 0 ? 0 : (t - size_ * 0.5f) / travel);
}

void Scrollbar::UpdateVisuals() {
  if (UiRect* handle = handleRect.get()) {
    // Value 0.5 with size 0.2 spans 0.4 to 0.6.
    const float start = value_ * (1 - size_);
    SetAnchorSpan(*handle, start, start + size_, direction);
  }
}

bool Scrollbar::OnNavigate(NavDirection d) {
  const bool vertical =
      direction == UiDirection::BottomToTop || direction == UiDirection::TopToBottom;
  const bool along = vertical ? (d == NavDirection::Up || d == NavDirection::Down)
                              : (d == NavDirection::Left || d == NavDirection::Right);
  if (!along) return false;
  const bool towards_one = direction == UiDirection::LeftToRight   ? d == NavDirection::Right
                           : direction == UiDirection::RightToLeft ? d == NavDirection::Left
                           : direction == UiDirection::BottomToTop ? d == NavDirection::Up
                                                                   : d == NavDirection::Down;
  // The minimum keeps a bar with a zero-size handle scrollable.
  const float step = std::max(size(), 0.1f);
  set_value(value() + (towards_one ? step : -step));
  return true;
}

}  // namespace hg
