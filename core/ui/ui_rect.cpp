/*
 * Turns anchors, pivots and scales into screen rectangles. FrameOf climbs from an object to its
 * root canvas, or to the top of the tree, then applies ChildFrame for the UiRects on the way back
 * down, and UiFrame::ScreenRect converts the final frame to pixels. Nothing is cached here, so a
 * query walks the whole chain again.
 */
#include "core/ui/ui_rect.h"

#include <cmath>

#include "core/scene/engine.h"
#include "core/ui/canvas.h"

namespace hg {

Rect UiFrame::ScreenRect() const {
  // With origin 100, local x -50, width 100 and scale -1, x0 is 150 and w is -100, which is
  // returned as x 50, width 100.
  const float x0 = origin.x + local.x * scale.x;
  const float y0 = origin.y + local.y * scale.y;
  const float w = local.width * scale.x;
  const float h = local.height * scale.y;
  // A negative scale mirrors the element; its rectangle stays a proper one.
  return {w < 0 ? x0 + w : x0, h < 0 ? y0 + h : y0, std::fabs(w), std::fabs(h)};
}

UiRect& UiRect::Of(SceneObject& object, Vec2 default_size) {
  if (UiRect* existing = object.Find<UiRect>()) return *existing;
  UiRect* added = object.Add<UiRect>();
  added->sizeDelta = default_size;
  return *added;
}

UiFrame UiRect::ChildFrame(const UiFrame& parent) const {
  const Rect& p = parent.local;
  const Vec2 a{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
  const Vec2 b{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
  // Anchors 0 and 1 in an 800-wide parent with sizeDelta.x -20 give a width of 780.
  const Vec2 size{b.x - a.x + sizeDelta.x, b.y - a.y + sizeDelta.y};
  const Vec3 moved = transform().localPosition();
  const Vec2 pivot_in_parent{a.x + (b.x - a.x) * pivot.x + anchoredPosition.x + moved.x,
                             a.y + (b.y - a.y) * pivot.y + anchoredPosition.y + moved.y};
  const Vec3 s = transform().localScale();
  UiFrame f;
  f.origin = {parent.origin.x + pivot_in_parent.x * parent.scale.x,
              parent.origin.y + pivot_in_parent.y * parent.scale.y};
  f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  // Local coordinates have the pivot at zero, so scale works about it: width 780 with pivot 0.5
  // starts at -390.
  f.local = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
  return f;
}

Rect UiRect::ScreenRect(Vec2 screen) const {
  return FrameOf(sceneObject(), screen).ScreenRect();
}

Rect UiRect::ScreenRect() const {
  return ScreenRect(engine().input().screenSize());
}

UiFrame FrameOf(const SceneObject& object, Vec2 screen) {
  if (const Canvas* canvas = object.Find<Canvas>(); canvas != nullptr && canvas->isRoot()) {
    return canvas->RootFrame(screen);
  }
  const Transform* parent = object.transform().parent();
  UiFrame base;
  if (parent != nullptr) {
    base = FrameOf(parent->sceneObject(), screen);
  } else {
    base.local = {0, 0, screen.x, screen.y};  // under no canvas: the bare screen, 1:1
  }
  const UiRect* rt = object.Find<UiRect>();
  return rt == nullptr ? base : rt->ChildFrame(base);
}

}  // namespace hg
