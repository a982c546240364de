/*
 * Turns a text's layout into a verdict: an empty string when the text shows whole, else the first
 * problem found along with its sizes. The tests run from dropped text to overrun of the box to
 * lines leaving the screen, and the block is placed by its alignment just for the last of them.
 */
#include "core/ui/text_fit.h"

#include <cstdio>

#include "core/ui/text.h"
#include "core/ui/ui_rect.h"

namespace hg {
namespace {

std::string Describe(const char* what, const TextLayout& l, const Rect& r) {
  char buf[160];
  std::snprintf(buf, sizeof buf,
                "%s (lines %.0fx%.0f px at %.0f px in a %.0fx%.0f box at %.0f,%.0f)", what,
                l.size.x, l.size.y, l.pixelSize, r.width, r.height, r.x, r.y);
  return buf;
}

}  // namespace

// Alignments count row by row from the top left, and y grows upward. Value 5 gives fx 1 and fy
// 0.5, so a block 40 wide in a box 100 wide starts 60 in. A block larger than the box makes the
// difference negative and overhangs it.
Rect PlaceTextBlock(const Rect& box, Vec2 block, TextAlign alignment) {
  const int i = static_cast<int>(alignment);
  const float fx = static_cast<float>(i % 3) * 0.5f;      // 0 left, 0.5 centre, 1 right
  const float fy = 1 - static_cast<float>(i / 3) * 0.5f;  // 1 top, 0.5 middle, 0 bottom
  return {box.x + (box.width - block.x) * fx, box.y + (box.height - block.y) * fy, block.x,
          block.y};
}

std::string TextFitProblem(const Text& text, Vec2 screen, const TextMeasure& measure) {
  if (text.text.empty()) return {};
  const UiFrame frame = FrameOf(text.sceneObject(), screen);
  const Rect box = frame.ScreenRect();
  const TextLayout& l = text.LayoutIn(frame, measure);
  if (l.cut) return Describe("cut", l, box);
  constexpr float kSlack = 1;  // a pixel of rounding
  const bool keeps_width = text.horizontalOverflow == TextWrap::Wrap;
  const bool keeps_height = text.verticalOverflow == VerticalWrapMode::Truncate;
  // Reached with nothing cut when ellipses are off and one word is too long for the line.
  if (keeps_width && l.size.x > box.width + kSlack) return Describe("wider than its box", l, box);
  // Truncation still keeps one line, so a box lower than a single line ends up here.
  if (keeps_height && l.size.y > box.height + kSlack) {
    return Describe("taller than its box", l, box);
  }
  // An element placed (partly) off the screen is scrolled away, not cut; lines that run out of
  // an element on the screen are.
  const auto on_screen = [&](const Rect& r) {
    return r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= screen.x + kSlack &&
           r.y + r.height <= screen.y + kSlack;
  };
  if (!on_screen(box)) return {};
  const Rect drawn = PlaceTextBlock(box, l.size, text.alignment);
  if (drawn.x < -kSlack || drawn.y < -kSlack || drawn.x + drawn.width > screen.x + kSlack ||
      drawn.y + drawn.height > screen.y + kSlack) {
    return Describe("off the screen", l, box);
  }
  return {};
}

}  // namespace hg
