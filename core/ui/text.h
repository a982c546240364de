#pragma once
// A text element.

#include <string>

#include "core/ui/font.h"
#include "core/ui/text_layout.h"
#include "core/ui/ui_graphic.h"
#include "core/ui/ui_types.h"

namespace hg {

struct UiFrame;

/// A text in a rectangle. With no `font` it is drawn in the built-in "Arial.ttf". A new text
/// element's rectangle is 160 x 30 canvas units.
///
/// Layout: the text is laid out in its rectangle before it is drawn (LayoutText): lines break
/// between words at the rectangle's width (`horizontalOverflow` Wrap), lines that do not fit
/// below are dropped whole (`verticalOverflow` Truncate) and, with `ellipsis`, the last shown
/// line ends in "…"; a word wider than the rectangle is shortened with "…" rather than cut
/// mid-word. With `bestFit` the size is the largest from `minSize` to `maxSize` at which all of
/// the text fits. The defaults keep a text that fits exactly as it was.
class Text final : public UiGraphic {
 public:
  Text() { color = {50.f / 255, 50.f / 255, 50.f / 255, 1}; }

  std::string text;
  const Font* font = nullptr;
  /// In canvas units (scaled with the canvas like everything else).
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAlign alignment = TextAlign::UpperLeft;
  /// Markup such as <b>, <i>, <color=#rrggbb> and <size=n> is not shown; a leading colour tag
  /// colours the whole text.
  bool colourTags = true;
  TextWrap horizontalOverflow = TextWrap::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  /// Sizes the text to its rectangle between `minSize` and `maxSize` (canvas units, whole
  /// pixels on the screen); `fontSize` is then unused. A minimum above the maximum is used alone.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  /// Marks dropped text with "…" (see the class comment).
  bool ellipsis = true;
  /// Multiplies the font's line height.
  float lineSpacing = 1;

  /// The font drawn: `font`, or the built-in one.
  const Font& fontOrDefault() const { return font != nullptr ? *font : Font::Default(); }
  /// For scene wiring.
  void SetText(std::string value) { text = std::move(value); }

  /// The text laid out in `frame` (the element's frame on the screen), measured by `measure`.
  /// Kept until the text, a setting, the rectangle or the scale changes, so a steady text is
  /// laid out once.
  const TextLayout& LayoutIn(const UiFrame& frame, const TextMeasure& measure) const;
  /// The colour the text is drawn in: `color` times a leading colour tag (when `colourTags`).
  Rgba shownColor() const;

 protected:
  Vec2 defaultSize() const override { return {160, 30}; }

 private:
  struct LayoutKey {
    std::string text;
    Vec2 box;
    float scale = 0;
    const TextMeasure* measure = nullptr;
    const Font* font = nullptr;
    int fontSize = 0, minSize = 0, maxSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    TextWrap wrap = TextWrap::Wrap;
    VerticalWrapMode vertical = VerticalWrapMode::Truncate;
    bool colourTags = false, bestFit = false, ellipsis = false, valid = false;
    float lineSpacing = 0;
  };
  bool KeyMatches(Vec2 box, float scale, const TextMeasure& measure) const;
  mutable LayoutKey key_;
  mutable TextLayout layout_;
  mutable std::string plain_;
};

}  // namespace hg
