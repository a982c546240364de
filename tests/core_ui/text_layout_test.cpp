// Laying texts out in their rectangles: wrapping between words, dropped lines and the ellipsis,
// words too long for the box, best fit, and the Text element's cached layout.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ui/text_layout.h"
#include "core/ui/text_markup.h"
#include "tests/core_ui/ui_fixture.h"

namespace hg::test {
namespace {

// Every character is half the pixel size wide and a line is as high as the pixel size, so
// expected layouts can be worked out by hand.
class EvenMeasure final : public TextMeasure {
 public:
  float LineWidth(const Font&, FontStyle, float px, std::string_view line) const override {
    ++calls;
    int n = 0;
    for (size_t i = 0; i < line.size();) NextCodePoint(line, i), ++n;
    return static_cast<float>(n) * px * 0.5f;
  }
  float LineHeight(const Font&, float px) const override { return px; }
  mutable int calls = 0;
};

struct LayoutCase {
  const char* name;
  const char* text;
  Vec2 box;
  float size;
  bool wrap, truncate, ellipsis;
  const char* lines;
  bool cut;
};

// At size 10 a character is 5 px wide and a line 10 px high.
const LayoutCase kCases[] = {
    {"FitsAsItIs", "Code accepted", {200, 10}, 10, true, true, true, "Code accepted", false},
    {"WrapsBetweenWords", "Code accepted", {60, 20}, 10, true, true, true, "Code\naccepted", false},
    {"KeepsItsOwnLineBreaks",
     "The code is\n1 2 3 _",
     {200, 20},
     10,
     true,
     true,
     true,
     "The code is\n1 2 3 _",
     false},
    {"LastShownLineEndsInAnEllipsis",
     "Wrong code. Tries left: 2",
     {60, 20},
     10,
     true,
     true,
     true,
     "Wrong code.\nTries left:\xE2\x80\xA6",
     true},
    {"DropsWordsToMakeRoomForTheEllipsis",
     "one two three",
     {30, 10},
     10,
     true,
     true,
     true,
     "one\xE2\x80\xA6",
     true},
    {"ALongWordIsShortenedNotSplit",
     "Verschlossen ist",
     {40, 30},
     10,
     true,
     true,
     true,
     "Verschl\xE2\x80\xA6\nist",
     true},
    {"WithoutEllipsisWholeLinesGo",
     "one two three",
     {30, 20},
     10,
     true,
     true,
     false,
     "one\ntwo",
     true},
    {"WithoutEllipsisALongWordRunsOn",
     "Verschlossen",
     {40, 10},
     10,
     true,
     true,
     false,
     "Verschlossen",
     false},
    {"OverflowRunsPastTheWidth",
     "The door is locked.",
     {20, 10},
     10,
     false,
     false,
     true,
     "The door is locked.",
     false},
    {"VerticalOverflowKeepsEveryLine", "a b c", {5, 5}, 10, true, false, true, "a\nb\nc", false},
    {"TooShortForOneLineStillShowsOne",
     "one two",
     {100, 4},
     10,
     true,
     true,
     true,
     "one two",
     false},
    {"SpacesInsideALineStay", "A:   B", {100, 10}, 10, true, true, true, "A:   B", false},
    {"EmptyText", "", {100, 10}, 10, true, true, true, "", false},
};

class LayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutCases, GiveTheseLines) {
  const LayoutCase& c = GetParam();
  TextLayoutRules rules;
  rules.pixelSize = c.size;
  rules.wrap = c.wrap;
  rules.truncate = c.truncate;
  rules.ellipsis = c.ellipsis;
  TextLayout out;
  LayoutText(c.text, c.box, rules, EvenMeasure(), out);
  EXPECT_EQ(out.lines, c.lines);
  EXPECT_EQ(out.cut, c.cut);
  EXPECT_FLOAT_EQ(out.pixelSize, c.size);
}

INSTANTIATE_TEST_SUITE_P(Text, LayoutCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, BestFitTakesTheLargestSizeThatFitsAndTheSmallestWhenNoneDoes) {
  TextLayoutRules rules;
  rules.bestFit = true;
  rules.minPixelSize = 8;
  rules.maxPixelSize = 40;
  TextLayout out;
  // "Code accepted" is 13 characters: 13 * s / 2 <= 130 gives s = 20 on one line; two lines
  // of "accepted" (8 characters) need 8 * s / 2 <= 130 and 2 * s <= 30: s = 15. One line wins.
  LayoutText("Code accepted", {130, 30}, rules, EvenMeasure(), out);
  EXPECT_FLOAT_EQ(out.pixelSize, 20);
  EXPECT_EQ(out.lines, "Code accepted");
  EXPECT_FALSE(out.cut);
  // A tall narrow box: two lines at a larger size than one line allows.
  LayoutText("Code accepted", {64, 80}, rules, EvenMeasure(), out);
  EXPECT_FLOAT_EQ(out.pixelSize, 16);
  EXPECT_EQ(out.lines, "Code\naccepted");
  // Nothing fits: the smallest size, with the overflow rules.
  LayoutText("Wrong code. Tries left: 2", {20, 8}, rules, EvenMeasure(), out);
  EXPECT_FLOAT_EQ(out.pixelSize, 8);
  EXPECT_TRUE(out.cut);
  EXPECT_NE(out.lines.find("\xE2\x80\xA6"), std::string::npos);
}

TEST(TextLayout, NoWrappedLineIsWiderThanTheBoxAndNoWordIsLost) {
  const std::string text = "Falscher Code. Versuche: 2 - the keypad locks after three tries";
  TextLayoutRules rules;
  rules.pixelSize = 10;
  rules.truncate = false;
  TextLayout out;
  for (float width = 60; width <= 400; width += 7) {
    LayoutText(text, {width, 1000}, rules, EvenMeasure(), out);
    ASSERT_FALSE(out.cut) << width;
    std::string joined;
    size_t start = 0;
    for (int i = 0; i < out.lineCount; ++i) {
      const size_t end = std::min(out.lines.find('\n', start), out.lines.size());
      const std::string line = out.lines.substr(start, end - start);
      EXPECT_LE(line.size() * 5.0f, width) << line;
      joined += (i > 0 ? " " : "") + line;
      start = end + 1;
    }
    EXPECT_EQ(joined, text) << width;
    EXPECT_FLOAT_EQ(out.size.y, static_cast<float>(out.lineCount) * 10);
  }
}

TEST(TextLayout, OddInputEndsWithoutACrash) {
  TextLayoutRules rules;
  TextLayout out;
  const std::string bad_utf8 = "\xE2\x80 \xff\xfe caf\xC3";
  for (float size : {0.0f, -3.0f, NAN, 1e-3f, 300.0f}) {
    rules.pixelSize = size;
    LayoutText(bad_utf8, {0, 0}, rules, BuiltinTextMeasure::Get(), out);
    LayoutText(bad_utf8, {NAN, -1}, rules, BuiltinTextMeasure::Get(), out);
  }
  rules.bestFit = true;
  rules.minPixelSize = 50;
  rules.maxPixelSize = 5;  // the wrong way round: the minimum holds
  LayoutText("x", {100, 100}, rules, BuiltinTextMeasure::Get(), out);
  EXPECT_FLOAT_EQ(out.pixelSize, 50);
}

TEST(TextLayout, BuiltinMetricsFollowTheFont) {
  const BuiltinTextMeasure& m = BuiltinTextMeasure::Get();
  const Font& f = Font::Default();
  // "i" is narrow, "W" wide; bold is wider; a line is about 1.15 of the size.
  EXPECT_LT(m.LineWidth(f, FontStyle::Normal, 20, "i"), m.LineWidth(f, FontStyle::Normal, 20, "W"));
  EXPECT_LT(m.LineWidth(f, FontStyle::Normal, 20, "Door"),
            m.LineWidth(f, FontStyle::Bold, 20, "Door"));
  EXPECT_NEAR(m.LineWidth(f, FontStyle::Normal, 2048, "a"), 1139, 0.5);
  EXPECT_NEAR(m.LineHeight(f, 20), 23, 0.1);
  EXPECT_NEAR(m.LineWidth(f, FontStyle::Normal, 2048, "\xC3\xBC"), 1139, 0.5);  // u-umlaut
}

TEST_F(UiTest, TextElementsAreLaidOutOnceWhileNothingChanges) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  Text* t = MakeRect(canvas.sceneObject(), "T", {0.5f, 0.5f}, {60, 20}).sceneObject().Add<Text>();
  t->text = "<color=#ff0000>Code accepted</color>";
  t->fontSize = 10;
  EvenMeasure measure;
  ui().set_textMeasure(&measure);
  const std::vector<UiDrawItem>& items = ui().BuildDrawList({800, 600});
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].text, "Code\naccepted");  // no markup, wrapped
  EXPECT_FLOAT_EQ(items[0].color.r, 1);
  EXPECT_FLOAT_EQ(items[0].color.g, 0);
  const int calls = measure.calls;
  ui().BuildDrawList({800, 600});
  EXPECT_EQ(measure.calls, calls);  // cached
  t->text = "<color=#ff0000>Wrong</color>";
  ASSERT_EQ(ui().BuildDrawList({800, 600}).size(), 1u);
  EXPECT_EQ(ui().BuildDrawList({800, 600})[0].text, "Wrong");
  ui().BuildDrawList({1600, 1200});  // a larger screen: laid out again, at twice the size
  EXPECT_FLOAT_EQ(ui().BuildDrawList({1600, 1200})[0].fontSize, 20);
  ui().set_textMeasure(nullptr);
}

}  // namespace
}  // namespace hg::test
