/*
 * Works out a canvas's scale and its size in canvas units, and adds or removes the canvas in the
 * UiSystem as it is enabled or disabled. RootFrame takes its scale from ScaleFactorFor, which
 * defers to an enabled CanvasScale on the same object. ScaleFor keeps that scale positive, since
 * RootFrame divides by it.
 */
#include "core/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "core/scene/engine.h"
#include "core/ui/ui_system.h"

namespace hg {

bool Canvas::isRoot() const {
  for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
    if (t->sceneObject().Find<Canvas>() != nullptr) return false;
  }
  return true;
}

float Canvas::ScaleFactorFor(Vec2 screen) const {
  const CanvasScale* scaler = sceneObject().Find<CanvasScale>();
  if (scaler == nullptr || !scaler->enabled()) return 1;
  return scaler->ScaleFor(screen);
}

UiFrame Canvas::RootFrame(Vec2 screen) const {
  const float s = ScaleFactorFor(screen);
  UiFrame f;
  f.scale = {s, s};
  // At scale 2, a 1600 x 1200 screen is 800 x 600 units.
  f.local = {0, 0, screen.x / s, screen.y / s};
  return f;
}

void Canvas::OnEnabled() {
  engine().system<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisabled() {
  if (UiSystem* ui = engine().findSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

float CanvasScale::ScaleFor(Vec2 screen) const {
  // Guards keep a zero-sized window or a bad reference from making the layout NaN or infinite.
  const auto positive = [](float v) { return std::isfinite(v) && v > 0; };
  // This mode ignores the screen, so it is answered before the screen size is checked.
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return positive(scaleFactor) ? scaleFactor : 1;
  if (!positive(screen.x) || !positive(screen.y) || !positive(referenceResolution.x) ||
      !positive(referenceResolution.y)) {
    return 1;
  }
  const float wx = screen.x / referenceResolution.x;
  const float wy = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(wx, wy);
    case ScreenMatchMode::Shrink:
      return std::max(wx, wy);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending in log space keeps halving and doubling symmetric.
  const float t = Saturate(matchWidthOrHeight);
  // Ratios 2 and 0.5 at t = 0.5 give exp2(0.5 - 0.5) = 1, where a plain average would give 1.25.
  return std::exp2(std::log2(wx) * (1 - t) + std::log2(wy) * t);
}

}  // namespace hg
