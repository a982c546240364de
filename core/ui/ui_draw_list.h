#pragma once
// What the front end draws for the canvases: plain data, one entry per visible element.

#include <cstdint>
#include <string_view>

#include "core/math/vec.h"
#include "core/ui/font.h"
#include "core/ui/sprite.h"
#include "core/ui/ui_types.h"

namespace hg {

/// One visible element, in drawing order (later entries over earlier ones). Rectangles are in
/// screen pixels with the origin lower-left. `text` points into the element and stays valid
/// until the element changes or is destroyed: draw the list before the next frame runs.
struct UiDrawItem {
  enum class Kind : uint8_t { Image, Text };
  Kind kind = Kind::Image;
  Rect rect;
  /// The element's colour times its button tint.
  Rgba color = Rgba::white();
  /// The root canvas's sortingOrder (for renderers that batch per canvas).
  int32_t sortingOrder = 0;

  // Image
  const Sprite* sprite = nullptr;  ///< nullptr: a plain rectangle of `color`
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int32_t fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;
  bool preserveAspect = false;

  // Text: laid out already (Text::LayoutIn): the lines to draw, joined by '\n', no markup; each
  // line is placed by `alignment` within `rect`, one `lineHeight` below the one before.
  std::string_view text;
  const Font* font = nullptr;  ///< never null for text (the built-in font when none is set)
  /// Font size in whole screen pixels (the laid-out size: the element's size, or its best fit,
  /// times the canvas and element scales).
  float fontSize = 0;
  float lineHeight = 0;
  FontStyle fontStyle = FontStyle::Normal;
  TextAlign alignment = TextAlign::UpperLeft;
  /// The element's `colourTags` (already applied: `text` holds no markup).
  bool richText = true;
  TextWrap horizontalOverflow = TextWrap::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
};

}  // namespace hg
