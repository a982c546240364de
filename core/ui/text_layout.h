#pragma once
// Lays a UI text out in its rectangle: word wrapping, best fit between two sizes, and the
// overflow rules, with the widths from a TextMeasure.

#include <string>
#include <string_view>

#include "core/math/vec.h"
#include "core/ui/font.h"
#include "core/ui/text_measure.h"
#include "core/ui/ui_types.h"

namespace hg {

/// What a layout may do, in screen pixels.
struct TextLayoutRules {
  const Font* font = nullptr;  ///< nullptr: the built-in font
  FontStyle style = FontStyle::Normal;
  /// The size used when `bestFit` is off.
  float pixelSize = 14;
  /// Picks the largest whole pixel size in minPixelSize..maxPixelSize at which the whole text
  /// fits the box; when none does, the smallest, with the overflow rules.
  bool bestFit = false;
  float minPixelSize = 10, maxPixelSize = 40;
  /// Lines break between words at the box's width; otherwise each line runs on.
  bool wrap = true;
  /// Lines below the box are dropped (whole lines only, never half a line).
  bool truncate = true;
  /// Where text is dropped, "…" ends the last shown line; a word wider than the box is
  /// shortened and ends in "…". Without it, dropped lines just go and a long word runs past the
  /// box. A word is never broken onto two lines.
  bool ellipsis = true;
  /// Multiplies the font's line height.
  float lineSpacing = 1;
};

/// The result: the lines to draw and how big they are.
struct TextLayout {
  /// The shown text, lines joined by '\n' (ellipses included).
  std::string lines;
  /// Whole pixels: the size the lines are drawn at.
  float pixelSize = 0;
  /// From one line's top to the next's.
  float lineHeight = 0;
  int lineCount = 0;
  /// The widest line and all the lines' height.
  Vec2 size;
  /// Some of the text is not shown (dropped lines or a shortened word).
  bool cut = false;
  /// The lines fit the box in both directions.
  bool fits = true;
};

/// Lays `plain` (no markup) out in a `box` of pixels. `out` keeps its storage between calls.
void LayoutText(std::string_view plain, Vec2 box, const TextLayoutRules& rules,
                const TextMeasure& measure, TextLayout& out);

}  // namespace hg
