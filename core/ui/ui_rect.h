#pragma once
// The layout of a UI element: where its rectangle sits inside its parent's rectangle.

#include "core/math/vec.h"
#include "core/scene/game_component.h"
#include "core/ui/ui_types.h"

namespace hg {

class Canvas;

/// The frame an element lays its children out in: a point in screen pixels maps to
/// `origin + local * scale`; `local` is the element's own rectangle in those local units.
struct UiFrame {
  Vec2 origin;
  Vec2 scale{1, 1};
  Rect local;
  /// The element's rectangle in screen pixels (origin lower-left).
  Rect ScreenRect() const;
};

/// Anchors are fractions of the parent's rectangle (0..1 each axis, from its lower-left corner).
/// With both anchors on one point the element has the size `sizeDelta` and its pivot sits on that
/// point; with spread anchors the element stretches with the parent and `sizeDelta` is added to
/// the anchors' span. The pivot (fractions of the element's own rectangle) sits at the anchor
/// reference point plus `anchoredPosition` plus the object's local position (x, y), so scripts
/// that move a panel through its Transform move it on screen too. The object's local scale
/// scales the element and its children about the pivot.
class UiRect final : public GameComponent {
 public:
  /// The element's UiRect, added (with `default_size` as its size) when it has none.
  static UiRect& Of(SceneObject& object, Vec2 default_size = {100, 100});

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  /// Size beyond the anchors' span, in canvas units (the whole size when the anchors meet).
  Vec2 sizeDelta{100, 100};

  Vec3 localScale() const { return transform().localScale(); }
  void set_localScale(Vec3 scale) { transform().set_localScale(scale); }

  /// This element's frame inside `parent`'s frame.
  UiFrame ChildFrame(const UiFrame& parent) const;
  /// The element's rectangle in screen pixels for a screen of `screen` pixels, laid out under
  /// its canvas and that canvas's scaler. An element under no canvas lays out in the screen.
  Rect ScreenRect(Vec2 screen) const;
  /// The same for the engine's current screen size.
  Rect ScreenRect() const;
};

/// The frame of `object` on a `screen`-sized screen: a root canvas covers the screen, every other
/// element sits in its parent's frame (objects without a UiRect take their parent's).
UiFrame FrameOf(const SceneObject& object, Vec2 screen);

}  // namespace hg
