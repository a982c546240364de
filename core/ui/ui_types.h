#pragma once
// Plain value types and enumerations shared by the UI elements and the draw list.

#include <cstdint>

#include "core/math/text_align.h"
#include "core/math/vec.h"

namespace hg {

/// An axis-aligned rectangle: `x`, `y` is the lower-left corner (the minimum on both axes).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Edges count as inside, so a pointer on the border of a button still hits it.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

/// Wrap: lines break at the rectangle's width. Overflow: lines run past it.
enum class TextWrap : uint8_t { Wrap, Overflow };
/// Truncate: lines below the rectangle are not drawn. Overflow: they are.
enum class VerticalWrapMode : uint8_t { Truncate, Overflow };

enum class FontStyle : uint8_t { Normal, Bold, Italic, BoldAndItalic };

/// Simple draws the whole sprite; Filled draws the part given by the fill amount.
enum class ImageType : uint8_t { Simple, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// The way a slider or scroll bar grows from its minimum to its maximum value.
enum class UiDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

}  // namespace hg
