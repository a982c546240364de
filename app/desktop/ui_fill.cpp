/*
 * Computes which part of a rectangle a partly filled image covers. Straight fills cut the
 * rectangle down from one side. Radial fills pick a centre, a start angle and a sweep from the
 * method and origin, then cast rays from the centre to the border: one at each end of the wedge
 * and one through each corner between them. Angles are in degrees, counter-clockwise from the
 * positive x axis, with y upwards.
 */
#include "app/desktop/ui_fill.h"

#include <algorithm>
#include <cmath>

namespace hg {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Where a ray from `c` (inside or on the border) at `degrees` leaves the rectangle.
Vec2 BorderPoint(const Rect& r, Vec2 c, float degrees) {
  // The nearest side in the ray's direction sets its length; components near zero are skipped, as
  // they would divide by almost nothing.
  const float dx = std::cos(degrees * kDegToRad), dy = std::sin(degrees * kDegToRad);
  float t = 1e30f;
  if (dx > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, (r.x - c.x) / dx);
  if (dy > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, (r.y - c.y) / dy);
  if (t > 1e29f) t = 0;
  return {std::clamp(c.x + dx * t, r.x, r.x + r.width),
          std::clamp(c.y + dy * t, r.y, r.y + r.height)};
}

}  // namespace

FillShape ComputeFill(const Rect& r, FillMethod method, int origin, bool clockwise, float amount) {
  FillShape s;
  amount = Saturate(std::isnan(amount) ? 0 : amount);
  origin = origin >= 0 && origin <= 3 ? origin : 0;
  if (method == FillMethod::Horizontal) {
    const float w = r.width * amount;
    s.rect = {origin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height};
    return s;
  }
  if (method == FillMethod::Vertical) {
    const float h = r.height * amount;
    s.rect = {r.x, origin == 1 ? r.y + r.height - h : r.y, r.width, h};
    return s;
  }
  s.radial = true;
  float start = 0, sweep = 0;
  const float k = static_cast<float>(origin);
  if (method == FillMethod::Radial360) {
    s.centre = r.center();
    start = -90 + 90 * k;
    sweep = 360;
  } else if (method == FillMethod::Radial180) {
    const Vec2 mids[4] = {{r.x + r.width / 2, r.y},
                          {r.x, r.y + r.height / 2},
                          {r.x + r.width / 2, r.y + r.height},
                          {r.x + r.width, r.y + r.height / 2}};
    s.centre = mids[origin];
    start = 180 - 90 * k;
    sweep = 180;
  } else {
    const Vec2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    s.centre = corners[origin];
    start = 90 - 90 * k;
    sweep = 90;
  }
  // Counter-clockwise covers the same wedge from its other edge (Radial360: the same edge).
  const float dir = clockwise ? -1.0f : 1.0f;
  // A Radial90 wedge at origin 0 has start 90 and sweep 90: clockwise runs from 90 down to 0,
  // counter-clockwise from 0 up to 90.
  const float a0 = clockwise ? start : start - sweep;
  const float span = sweep * amount;
  if (span <= 0) return s;
  s.ring[static_cast<size_t>(s.count++)] = BorderPoint(r, s.centre, a0);
  // The rectangle's corners passed on the way keep the border straight.
  const Vec2 corners[4] = {
      {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  float passed[4];
  int n = 0;
  for (const Vec2& c : corners) {
    const Vec2 d = c - s.centre;
    // A Radial90 centre is itself a corner, which has no direction from there.
    if (std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f) continue;
    const float theta = std::atan2(d.y, d.x) / kDegToRad;
    // Distance travelled from a0 to reach theta in the sweep direction, in [0, 360).
    float along = std::fmod((theta - a0) * dir, 360.0f);
    if (along < 0) along += 360;
    // Corners at either end of the wedge are left out because the end rays add them. Clockwise
    // from the bottom of a square at amount 0.25, a0 is -90 and span is 90; the lower-left corner
    // lies at -135, so along is 45 and it is kept.
    if (along > 1e-3f && along < span - 1e-3f) passed[n++] = along;
  }
  for (int i = 1; i < n; ++i) {  // at most four: insertion sort
    for (int j = i; j > 0 && passed[j - 1] > passed[j]; --j) std::swap(passed[j - 1], passed[j]);
  }
  for (int i = 0; i < n; ++i) {
    s.ring[static_cast<size_t>(s.count++)] = BorderPoint(r, s.centre, a0 + dir * passed[i]);
  }
  s.ring[static_cast<size_t>(s.count++)] = BorderPoint(r, s.centre, a0 + dir * span);
  return s;
}

}  // namespace hg
