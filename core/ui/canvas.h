#pragma once
// A screen-overlay canvas (the root of a UI tree) and the scaler that sizes it with the screen.

#include <cstdint>

#include "core/math/vec.h"
#include "core/scene/game_component.h"
#include "core/ui/ui_rect.h"

namespace hg {

/// Overlay canvases are drawn over the 3D view; it is the only mode of this runtime.
enum class RenderMode : uint8_t { Overlay };

/// Root of a UI tree, drawn when the component is enabled and its object active. Canvases draw in
/// ascending `sortingOrder` (ties: the one enabled first is drawn first); within a canvas, in
/// hierarchy order (parents before children, earlier siblings first). A canvas below another
/// canvas in the hierarchy is part of the outer one's tree (its own `sortingOrder` is unused);
/// disabling it hides its subtree.
class Canvas final : public GameComponent {
 public:
  RenderMode renderMode = RenderMode::Overlay;
  int sortingOrder = 0;

  /// True when no ancestor carries a canvas (this one draws as its own layer).
  bool isRoot() const;
  /// Pixels per canvas unit on a `screen`-sized screen (from the CanvasScale, or 1 without).
  float ScaleFactorFor(Vec2 screen) const;
  /// The canvas covers the whole screen; its units are pixels divided by the scale factor.
  UiFrame RootFrame(Vec2 screen) const;

  /// Shows or hides the canvas and everything under it (scene wiring: a close-up shown while
  /// something is looked at). The objects stay active, so their components keep working.
  void SetEnabled(bool shown) { set_enabled(shown); }

  void OnEnabled() override;
  void OnDisabled() override;
};

enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreen };
/// How the scale follows the screen when its aspect differs from the reference resolution.
/// Expand: the canvas is never smaller than the reference (scale = the smaller of the two axis
/// ratios). Shrink: never larger (the larger ratio). MatchWidthOrHeight: a blend by
/// `matchWidthOrHeight` (0 follows the width, 1 the height).
enum class ScreenMatchMode : uint8_t { MatchWidthOrHeight, Expand, Shrink };

/// Sits beside a Canvas. As placed, it keeps a constant pixel size (`scaleFactor`, 1);
/// ScaleWithScreen scales the canvas against `referenceResolution`.
class CanvasScale final : public GameComponent {
 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vec2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;

  /// Pixels per canvas unit; 1 when the screen or the reference has no positive size.
  float ScaleFor(Vec2 screen) const;
};

}  // namespace hg
