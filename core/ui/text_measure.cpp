/*
 * Measures text from fixed advance tables, without opening a font. A line's bytes are decoded one
 * character at a time, each character is looked up in the regular or bold widths, and the summed
 * units are scaled to pixels at the end. The layout uses the same decoder to shorten a word
 * between whole characters. The tables are constant, so measuring keeps no state between calls.
 */
#include "core/ui/text_measure.h"

#include <cstdint>

namespace hg {
namespace {

struct CodeAdvance {
  char32_t code;
  uint16_t advance;
};

// Advance widths in font units (2048 per em) of U+0020..U+00FF, then a few punctuation marks.
constexpr uint16_t kRegularAdvance[224] = {
    569,  569,  727,  1139, 1139, 1821, 1366, 391,  682,  682,  797,  1196, 569,  682,  569,  569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 569,  569,  1196, 1196, 1196, 1139,
    2079, 1366, 1366, 1479, 1479, 1366, 1251, 1593, 1479, 569,  1024, 1366, 1139, 1706, 1479, 1593,
    1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366, 1366, 1251, 569,  569,  569,  961,  1139,
    682,  1139, 1139, 1024, 1139, 1139, 569,  1139, 1139, 455,  455,  1024, 455,  1706, 1139, 1139,
    1139, 1139, 682,  1024, 569,  1139, 1024, 1479, 1024, 1024, 1024, 684,  532,  684,  1196, 1536,
    1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536,
    1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536,
    569,  682,  1139, 1139, 1139, 1139, 532,  1139, 682,  1509, 758,  1139, 1196, 682,  1509, 1131,
    819,  1124, 682,  682,  682,  1180, 1100, 682,  682,  682,  748,  1139, 1708, 1708, 1708, 1251,
    1366, 1366, 1366, 1366, 1366, 1366, 2048, 1479, 1366, 1366, 1366, 1366, 569,  569,  569,  569,
    1479, 1479, 1593, 1593, 1593, 1593, 1593, 1196, 1593, 1479, 1479, 1479, 1479, 1366, 1366, 1251,
    1139, 1139, 1139, 1139, 1139, 1139, 1821, 1024, 1139, 1139, 1139, 1139, 569,  569,  569,  569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1124, 1251, 1139, 1139, 1139, 1139, 1024, 1139, 1024};
// Searched from the front, so the order is free. Both extra tables need the same number of
// entries: AdvanceOf picks one with ?:, where arrays of different lengths would turn into
// pointers, which a range-for can't walk.
constexpr CodeAdvance kRegularExtra[] = {{0x2026, 2048}, {0x2013, 1139}, {0x2014, 2048},
                                         {0x2018, 455},  {0x2019, 455},  {0x201c, 682},
                                         {0x201d, 682},  {0x20ac, 1139}};
// Indexed like the regular table by c - 0x20, so positions matter: a missing entry would shift the
// widths after it and leave a zero at the end.
constexpr uint16_t kBoldAdvance[224] = {
    569,  682,  971,  1139, 1139, 1821, 1479, 487,  682,  682,  797,  1196, 569,  682,  569,  569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 682,  682,  1196, 1196, 1196, 1251,
    1997, 1479, 1479, 1479, 1479, 1366, 1251, 1593, 1479, 569,  1139, 1479, 1251, 1706, 1479, 1593,
    1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366, 1366, 1251, 682,  569,  682,  1196, 1139,
    682,  1139, 1251, 1139, 1251, 1139, 682,  1251, 1251, 569,  569,  1139, 569,  1821, 1251, 1251,
    1251, 1251, 797,  1139, 682,  1251, 1139, 1593, 1139, 1139, 1024, 797,  573,  797,  1196, 1536,
    1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536,
    1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536, 1536,
    569,  682,  1139, 1139, 1139, 1139, 573,  1139, 682,  1509, 758,  1139, 1196, 682,  1509, 1131,
    819,  1124, 682,  682,  682,  1180, 1139, 682,  682,  682,  748,  1139, 1708, 1708, 1708, 1251,
    1479, 1479, 1479, 1479, 1479, 1479, 2048, 1479, 1366, 1366, 1366, 1366, 569,  569,  569,  569,
    1479, 1479, 1593, 1593, 1593, 1593, 1593, 1196, 1593, 1479, 1479, 1479, 1479, 1366, 1366, 1251,
    1139, 1139, 1139, 1139, 1139, 1139, 1821, 1139, 1139, 1139, 1139, 1139, 569,  569,  569,  569,
    1251, 1251, 1251, 1251, 1251, 1251, 1251, 1124, 1251, 1251, 1251, 1251, 1251, 1139, 1251, 1139};
constexpr CodeAdvance kBoldExtra[] = {{0x2026, 2048}, {0x2013, 1139}, {0x2014, 2048},
                                      {0x2018, 569},  {0x2019, 569},  {0x201c, 1024},
                                      {0x201d, 1024}, {0x20ac, 1139}};
constexpr float kUnitsPerEm = 2048;
// Ascender 1854, descender 434 and line gap 67 font units: the font's own line spacing.
constexpr float kLineHeightEm = (1854.0f + 434.0f + 67.0f) / kUnitsPerEm;
constexpr uint16_t kUnknownAdvance = 1139;  // an "n"

// 'A' is 0x41, so it reads entry 33, which is 1366 units in the regular table. Control characters
// such as a tab lie below the table and get the fallback width, as does the U+FFFD of a malformed
// byte.
uint16_t AdvanceOf(char32_t c, bool bold) {
  if (c >= 0x20 && c <= 0xff) return (bold ? kBoldAdvance : kRegularAdvance)[c - 0x20];
  for (const CodeAdvance& e : bold ? kBoldExtra : kRegularExtra) {
    if (e.code == c) return e.advance;
  }
  return kUnknownAdvance;
}

}  // namespace

// Needs i < text.size(), since the first byte is read unchecked. The lead byte's high bits tell
// how many continuation bytes follow, and each of those adds six bits: C3 A9 gives 3, then 3 * 64
// + 0x29 = 0xE9.
char32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  int extra = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xe0) == 0xc0) {
    extra = 1, c = b0 & 0x1f;
  } else if ((b0 & 0xf0) == 0xe0) {
    extra = 2, c = b0 & 0x0f;
  } else if ((b0 & 0xf8) == 0xf0) {
    extra = 3, c = b0 & 0x07;
  } else {
    ++i;
    return 0xfffd;
  }
  if (i + static_cast<size_t>(extra) >= text.size()) {  // the text ends inside the character
    ++i;
    return 0xfffd;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(i + static_cast<size_t>(k));
    // Steps past the lead byte alone, so that a valid character starting at the unexpected byte is
    // still read.
    if ((b & 0xc0) != 0x80) {
      ++i;
      return 0xfffd;
    }
    c = (c << 6) | (b & 0x3f);
  }
  i += static_cast<size_t>(extra) + 1;
  return c;
}

const BuiltinTextMeasure& BuiltinTextMeasure::Get() {
  static const BuiltinTextMeasure instance;
  return instance;
}

// Whole font units are summed first and scaled once, so rounding doesn't build up per character.
// Regular "Hi" is 1479 + 455 = 1934 units, or about 15.1 pixels at size 16. Italic alone uses the
// regular widths.
float BuiltinTextMeasure::LineWidth(const Font& /*font*/, FontStyle style, float pixel_size,
                                    std::string_view line) const {
  const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
  uint32_t units = 0;
  for (size_t i = 0; i < line.size();) units += AdvanceOf(NextCodePoint(line, i), bold);
  return static_cast<float>(units) * pixel_size / kUnitsPerEm;
}

// About 1.15 times the size: 14 pixels give 16.1, so a box 30 high holds one whole line at normal
// spacing.
float BuiltinTextMeasure::LineHeight(const Font& /*font*/, float pixel_size) const {
  return pixel_size * kLineHeightEm;
}

}  // namespace hg
