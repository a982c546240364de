#pragma once
// A text element.

#include <string>

#include "core/ui/font.h"
#include "core/ui/ui_graphic.h"
#include "core/ui/ui_types.h"

namespace hg {

/// A text in a rectangle. With no `font` it is drawn in the built-in "Arial.ttf". A new text
/// element's rectangle is 160 x 30 canvas units.
class Text final : public UiGraphic {
 public:
  Text() { color = {50.f / 255, 50.f / 255, 50.f / 255, 1}; }

  std::string text;
  const Font* font = nullptr;
  /// In canvas units (scaled with the canvas like everything else).
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAlign alignment = TextAlign::UpperLeft;
  /// Markup such as <b>, <i>, <color=#rrggbb> and <size=n> is interpreted by the front end.
  bool colourTags = true;
  TextWrap horizontalOverflow = TextWrap::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

  /// The font drawn: `font`, or the built-in one.
  const Font& fontOrDefault() const { return font != nullptr ? *font : Font::Default(); }
  /// For scene wiring.
  void SetText(std::string value) { text = std::move(value); }

 protected:
  Vec2 defaultSize() const override { return {160, 30}; }
};

}  // namespace hg
