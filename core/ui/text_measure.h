#pragma once
// How wide a line of text is: the one measurement call the text layout uses.

#include <string_view>

#include "core/ui/font.h"
#include "core/ui/ui_types.h"

namespace hg {

/// Measures plain text (no markup) in pixels. The front end installs one that asks the font it
/// draws with; without one the layout uses BuiltinTextMeasure, so headless runs and tests lay
/// text out the same way the window does to within a pixel or two.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  /// Width of one line (no line breaks) at `pixel_size`.
  virtual float LineWidth(const Font& font, FontStyle style, float pixel_size,
                          std::string_view line) const = 0;
  /// Distance from one line's top to the next line's top at `pixel_size`.
  virtual float LineHeight(const Font& font, float pixel_size) const = 0;
};

/// The advance widths of the built-in font "Arial.ttf" (its metric-compatible stand-in, read
/// from the font's horizontal metrics table) for Latin-1 and common punctuation, regular and
/// bold; other characters count as wide as an "n". Kerning is ignored, which errs on the wide
/// side. Fonts from files are measured with the same table.
class BuiltinTextMeasure final : public TextMeasure {
 public:
  /// The one shared instance.
  static const BuiltinTextMeasure& Get();
  float LineWidth(const Font& font, FontStyle style, float pixel_size,
                  std::string_view line) const override;
  float LineHeight(const Font& font, float pixel_size) const override;
};

/// Decodes the UTF-8 character at `text[i]`, advancing `i` past it; a malformed byte reads as
/// U+FFFD and advances by one, so any input ends.
char32_t NextCodePoint(std::string_view text, size_t& i);

}  // namespace hg
