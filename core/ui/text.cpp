/*
 * Lays the text out for a frame and keeps the result until one of its inputs changes. LayoutIn
 * tests the stored key and, on a mismatch, renews it, strips markup if needed and has LayoutText
 * fill layout_. The returned reference is to that single layout, so a later call with another
 * frame or measure overwrites its contents.
 */
#include "core/ui/text.h"

#include <cmath>

#include "core/ui/text_markup.h"
#include "core/ui/ui_rect.h"

namespace hg {

// A field that LayoutIn passes to the layout must be compared here too, or changing it would leave
// the old layout in use. The measure is compared by address, and color is absent because the
// layout does not receive it.
bool Text::KeyMatches(Vec2 box, float scale, const TextMeasure& measure) const {
  const LayoutKey& k = key_;
  return k.valid && k.box.x == box.x && k.box.y == box.y && k.scale == scale &&
         k.measure == &measure && k.font == font && k.fontSize == fontSize &&
         k.minSize == minSize && k.maxSize == maxSize && k.fontStyle == fontStyle &&
         k.wrap == horizontalOverflow && k.vertical == verticalOverflow &&
         k.colourTags == colourTags && k.bestFit == bestFit && k.ellipsis == ellipsis &&
         k.lineSpacing == lineSpacing && k.text == text;
}

const TextLayout& Text::LayoutIn(const UiFrame& frame, const TextMeasure& measure) const {
  const Rect rect = frame.ScreenRect();
  const Vec2 box{rect.width, rect.height};
  // Glyphs grow with the vertical scale, as the line height does.
  const float scale = std::fabs(frame.scale.y);
  if (KeyMatches(box, scale, measure)) return layout_;
  key_ = {text,
          box,
          scale,
          &measure,
          font,
          fontSize,
          minSize,
          maxSize,
          fontStyle,
          horizontalOverflow,
          verticalOverflow,
          colourTags,
          bestFit,
          ellipsis,
          true,
          lineSpacing};
  std::string_view shown = text;
  // Text without '<' is used directly; otherwise shown views plain_, which must stay unchanged
  // until LayoutText returns.
  if (colourTags && text.find('<') != std::string::npos) {
    StripRichText(text, plain_);
    shown = plain_;
  }
  TextLayoutRules rules;
  rules.font = &fontOrDefault();
  rules.style = fontStyle;
  // The box is in screen pixels, so sizes are scaled to match: 14 at scale 1.5 becomes 21.
  rules.pixelSize = static_cast<float>(fontSize) * scale;
  rules.bestFit = bestFit;
  rules.minPixelSize = static_cast<float>(minSize) * scale;
  rules.maxPixelSize = static_cast<float>(maxSize) * scale;
  rules.wrap = horizontalOverflow == TextWrap::Wrap;
  rules.truncate = verticalOverflow == VerticalWrapMode::Truncate;
  rules.ellipsis = ellipsis;
  rules.lineSpacing = lineSpacing;
  LayoutText(shown, box, rules, measure, layout_);
  return layout_;
}

Rgba Text::shownColor() const {
  if (!colourTags) return color;
  const std::optional<Rgba> tag = LeadingColourTag(text);
  if (!tag) return color;
  // The alphas multiply, so fading color also fades tagged text: 0.5 and 0.5 give 0.25.
  return {tag->r, tag->g, tag->b, tag->a * color.a};
}

}  // namespace hg
