#pragma once
// A scroll bar: a position 0..1 along a list, with a handle whose length is `size`.

#include "core/events/scene_event.h"
#include "core/scene/object.h"
#include "core/ui/ui_control.h"
#include "core/ui/ui_rect.h"
#include "core/ui/ui_types.h"

namespace hg {

/// `value` 0 is one end of the list, 1 the other; it always reads within 0..1. Holding the pointer
/// on the bar moves the handle's centre to the pointer. `handleRect` is placed by value and size.
class Scrollbar final : public UiControl {
 public:
  UiDirection direction = UiDirection::LeftToRight;
  Ref<UiRect> handleRect;
  /// Fired after the value changed (not when a set leaves it as it was).
  SceneEvent onValueChanged;

  float value() const { return value_; }
  void set_value(float v);
  void SetValueWithoutNotify(float v);
  void SetValue(float v) { set_value(v); }
  /// The handle's length as a fraction of the bar, 0..1.
  float size() const { return size_; }
  void set_size(float s);

  void OnPointerDown(Vec2 pointer, Vec2 screen) override { OnPointerDrag(pointer, screen); }
  void OnPointerDrag(Vec2 pointer, Vec2 screen) override;
  void UpdateVisuals() override;
  /// Along its direction a step scrolls by the handle's size (at least a tenth); across it the
  /// focus moves on.
  bool OnNavigate(NavDirection direction) override;

 private:
  float value_ = 0;
  float size_ = 0.2f;
};

}  // namespace hg
