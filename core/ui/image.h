#pragma once
// An image element: a sprite (or a plain colour) with an optional fill.

#include "core/ui/sprite.h"
#include "core/ui/ui_graphic.h"
#include "core/ui/ui_types.h"

namespace hg {

/// With no sprite the rectangle is filled with `color`. A new image element's rectangle is
/// 100 x 100 canvas units.
class Image final : public UiGraphic {
 public:
  const Sprite* sprite = nullptr;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  /// Where the fill starts: 0 left/bottom (or the method's first corner), 1 the next, and so on.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  /// The filled part of a Filled image, always within 0..1: values above show a full bar,
  /// values below an empty one. NaN counts as 0.
  float fillAmount() const { return fill_amount_; }
  void set_fillAmount(float amount);
  void SetFillAmount(float amount) { set_fillAmount(amount); }

 private:
  float fill_amount_ = 1;
};

}  // namespace hg
