#pragma once
// A slider: a value between a minimum and a maximum, set by code or by dragging.

#include "core/events/scene_event.h"
#include "core/scene/object.h"
#include "core/ui/ui_control.h"
#include "core/ui/ui_rect.h"
#include "core/ui/ui_types.h"

namespace hg {

/// The value always reads within minValue..maxValue (whole when `wholeNumbers`). Holding the
/// pointer on the slider sets the value from the pointer's place along the slider's rectangle.
/// `fillRect` is stretched from the start to the value, `handleRect` is placed at the value.
class Slider final : public UiControl {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UiDirection direction = UiDirection::LeftToRight;
  Ref<UiRect> fillRect;
  Ref<UiRect> handleRect;
  /// Fired after the value changed (not when a set leaves it as it was).
  SceneEvent onValueChanged;

  float value() const { return Constrain(raw_value_); }
  void set_value(float v);
  /// Sets the value without firing onValueChanged (scene data, restoring settings).
  void SetValueWithoutNotify(float v);
  /// 0..1 between minValue and maxValue.
  float normalizedValue() const;
  void set_normalizedValue(float t);
  void SetValue(float v) { set_value(v); }
  /// Stores a value from scene data as given; it is constrained when read, so the order in
  /// which the data sets value, minValue and maxValue does not matter.
  void LoadValue(float v) { raw_value_ = v; }

  void OnPointerDown(Vec2 pointer, Vec2 screen) override { OnPointerDrag(pointer, screen); }
  void OnPointerDrag(Vec2 pointer, Vec2 screen) override;
  void UpdateVisuals() override;
  /// Along its direction a step moves the value by a tenth of the range (one for whole
  /// numbers); across it the focus moves on.
  bool OnNavigate(NavDirection direction) override;

 private:
  float Constrain(float v) const;
  float raw_value_ = 0;
};

}  // namespace hg
