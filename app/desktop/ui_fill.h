#pragma once
// The visible part of a Filled image as geometry: a sub-rectangle (horizontal, vertical) or a fan
// of points on the rectangle's border around a centre (radial).

#include <array>

#include "core/ui/ui_types.h"

namespace hg {

/// Radial fills sweep by angle from the origin side, clockwise or not:
///   Radial360  centre of the rect; origin 0 bottom, 1 right, 2 top, 3 left
///   Radial180  centre of an edge;  origin 0 bottom, 1 left, 2 top, 3 right
///   Radial90   a corner;           origin 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
/// Horizontal grows from the left (origin 0) or the right (1); Vertical from the bottom (0) or
/// the top (1).
struct FillShape {
  bool radial = false;
  /// Horizontal/vertical: the filled part (empty at amount 0).
  Rect rect;
  /// Radial: the fan is centre, ring[0], ring[1], ... ring[count - 1].
  Vec2 centre;
  std::array<Vec2, 16> ring{};
  int count = 0;
};

/// `amount` is clamped to 0..1; origins outside 0..3 count as 0.
FillShape ComputeFill(const Rect& rect, FillMethod method, int origin, bool clockwise,
                      float amount);

}  // namespace hg
