/*
 * Stores a raw value and constrains it on reading as well as on setting, so later changes to the
 * range still apply. Dragging goes through set_normalizedValue and navigation through set_value,
 * and both share its change test and event. The visuals are placed from normalizedValue, not from
 * the raw value.
 */
#include "core/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace hg {

float Slider::Constrain(float v) const {
  // A reversed range is read as the same range; NaN falls to the minimum.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  float c = std::isnan(v) ? lo : Clamp(v, lo, hi);
  if (wholeNumbers) c = std::round(c);
  return c;
}

void Slider::set_value(float v) {
  // Compares constrained readings: a raw 5 in the range 0..1 already reads as 1, so setting 1
  // fires nothing.
  const float before = value();
  SetValueWithoutNotify(v);
  if (value() != before) onValueChanged.Fire();
}

void Slider::SetValueWithoutNotify(float v) {
  raw_value_ = Constrain(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  const float span = maxValue - minValue;
  // A reversed range works because both differences change sign: from 10 to 0, value 2.5 gives
  // -7.5 / -10 = 0.75.
  return span == 0 ? 0 : Saturate((value() - minValue) / span);
}

void Slider::set_normalizedValue(float t) {
  set_value(minValue + (maxValue - minValue) * Saturate(t));
}

void Slider::OnPointerDrag(Vec2 pointer, Vec2 screen) {
  set_normalizedValue(
      PointerFraction(UiRect::Of(sceneObject()).ScreenRect(screen), pointer, direction));
}

bool Slider::OnNavigate(NavDirection d) {
  const bool vertical =
      direction == UiDirection::BottomToTop || direction == UiDirection::TopToBottom;
  const bool along = vertical ? (d == NavDirection::Up || d == NavDirection::Down)
                              : (d == NavDirection::Left || d == NavDirection::Right);
  if (!along) return false;
  const bool towards_max = direction == UiDirection::LeftToRight   ? d == NavDirection::Right
                           : direction == UiDirection::RightToLeft ? d == NavDirection::Left
                           : direction == UiDirection::BottomToTop ? d == NavDirection::Up
                                                                   : d == NavDirection::Down;
  // A tenth of the range 0..3 is 0.3, which would round back to the old whole number, hence the
  // step of 1.
  const float step = wholeNumbers ? 1 : std::fabs(maxValue - minValue) * 0.1f;
  // When maxValue is below minValue, moving towards the maximum has to lower the value.
  const float sign = (maxValue >= minValue) == towards_max ? 1.0f : -1.0f;
  set_value(value() + sign * step);
  return true;
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  // The fill spans from the start to t, while the handle gets a zero-length span at t.
  if (UiRect* fill = fillRect.get()) SetAnchorSpan(*fill, 0, t, direction);
  if (UiRect* handle = handleRect.get()) SetAnchorSpan(*handle, t, t, direction);
}

}  // namespace hg
