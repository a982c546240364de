/*
 * Checks the arithmetic behind UI layout and values: the canvas scale for a screen, rectangles
 * placed by anchors, pivots and scale, default sizes, and the limits on fills, sliders and scroll
 * bars. The scaler's factor multiplies sizes and offsets, while anchors are fractions of the
 * parent. The layout test writes its expectations in terms of both, so the same lines serve each
 * screen in its table.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/core_ui/ui_fixture.h"

namespace hg::test {
namespace {

// Allows a thousandth of a pixel, since factors such as 1.8 are not exact in binary.
void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.width, want.width, 1e-3f);
  EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST(ImageTest, FillAmountStaysWithinZeroAndOne) {
  struct Case {
    float set, read;
  };
  // NaN fails every comparison with a limit and so needs its own answer, 0; infinity is simply
  // above the range and reads 1.
  const Case cases[] = {{0.25f, 0.25f},
                        {1.5f, 1},
                        {-0.2f, 0},
                        {1, 1},
                        {0, 0},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {std::numeric_limits<float>::infinity(), 1}};
  for (const Case& c : cases) {
    Image image;
    image.set_fillAmount(c.set);
    EXPECT_EQ(image.fillAmount(), c.read) << "set " << c.set;
  }
}

TEST(CanvasScaleTest, ScaleFollowsTheMatchMode) {
  struct Case {
    ScaleMode mode;
    ScreenMatchMode match;
    float blend;
    Vec2 screen;
    float scale;
  };
  constexpr auto kWith = ScaleMode::ScaleWithScreen;
  // The reference is 800 x 600, so 1920 x 1080 gives ratios of 2.4 and 1.8: Expand takes the
  // smaller and Shrink the larger. Matching goes from width at 0 to height at 1, blending by
  // powers: ratios 2 and 0.5 at one half give 1, where a plain average would give 1.25.
  const Case cases[] = {
      {kWith, ScreenMatchMode::Expand, 0, {1600, 1200}, 2},
      {kWith, ScreenMatchMode::Expand, 0, {1920, 1080}, 1.8f},  // min(2.4, 1.8)
      {kWith, ScreenMatchMode::Shrink, 0, {1920, 1080}, 2.4f},
      {kWith, ScreenMatchMode::MatchWidthOrHeight, 0, {1920, 1080}, 2.4f},
      {kWith, ScreenMatchMode::MatchWidthOrHeight, 1, {1920, 1080}, 1.8f},
      {kWith, ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1600, 300}, 1},  // sqrt(2 * 0.5)
      {kWith, ScreenMatchMode::Expand, 0, {0, 0}, 1},  // a minimised window: no NaN
      {ScaleMode::ConstantPixelSize, ScreenMatchMode::Expand, 0, {1920, 1080}, 1},
  };
  for (const Case& c : cases) {
    CanvasScale scaler;
    scaler.uiScaleMode = c.mode;
    scaler.screenMatchMode = c.match;
    scaler.matchWidthOrHeight = c.blend;
    EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-4f)
        << static_cast<int>(c.match) << " on " << c.screen.x << "x" << c.screen.y;
  }
  CanvasScale bad;
  bad.uiScaleMode = kWith;
  // A reference width of 0 would mean dividing by zero; the scaler answers with a neutral 1
  // instead.
  bad.referenceResolution = {0, 600};
  EXPECT_EQ(bad.ScaleFor({800, 600}), 1);
}

// One layout, laid out on two screens under an 800 x 600 expand scaler.
struct LayoutCase {
  Vec2 screen;
  float scale;  // what the scaler gives on that screen
};

class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, AnchorsPlaceElementsUnderTheScaler) {
  const Vec2 screen = GetParam().screen;
  const float s = GetParam().scale;
  Canvas& canvas = MakeCanvas("Canvas", 0);

  // Collapsed anchors: centred on the point, sized by sizeDelta.
  UiRect& message = MakeRect(canvas.sceneObject(), "Message", {0.5f, 0.9f}, {160, 30});
  // The anchor point is a share of the screen and is not scaled; size and half size are. On 1920 x
  // 1080 that gives x = 960 - 144 = 816 and y = 972 - 27 = 945.
  ExpectRect(message.ScreenRect(screen),
             {screen.x * 0.5f - 80 * s, screen.y * 0.9f - 15 * s, 160 * s, 30 * s});

  // Stretched anchors: the parent's rectangle, inset by half of a negative sizeDelta.
  UiRect& panel = MakeRect(canvas.sceneObject(), "Panel", {0, 0}, {-20, -40});
  // Moves the upper anchor away from the lower one, which turns sizeDelta from a size into a
  // difference to the parent: -20 and -40 leave margins of 10 and 20 on each side.
  panel.anchorMax = {1, 1};
  ExpectRect(panel.ScreenRect(screen), {10 * s, 20 * s, screen.x - 20 * s, screen.y - 40 * s});

  // Nested: a lower-left pivot inside the panel, moved by anchoredPosition and the Transform.
  UiRect& badge = MakeRect(panel.sceneObject(), "Badge", {0, 0}, {50, 40});
  badge.pivot = {0, 0};
  badge.anchoredPosition = {5, 0};
  badge.transform().set_localPosition({0, 7, 0});
  // The offsets add up before scaling: the panel's corner (10, 20), plus (5, 0) from the anchored
  // position, plus (0, 7) from the Transform, makes (15, 27).
  ExpectRect(badge.ScreenRect(screen), {15 * s, 27 * s, 50 * s, 40 * s});

  // Local scale grows the element about its pivot (a prompt at scale 2, z 0).
  UiRect& icon = MakeRect(canvas.sceneObject(), "Icon", {0.5f, 0.5f}, {100, 100});
  // The 100 units double to 200 about an unchanged centre, and the z scale of 0 must not flatten
  // the rectangle.
  icon.set_localScale({2, 2, 0});
  ExpectRect(icon.ScreenRect(screen),
             {screen.x * 0.5f - 100 * s, screen.y * 0.5f - 100 * s, 200 * s, 200 * s});
}

// The second screen has ratios 2.4 and 1.8, and expanding takes the smaller.
INSTANTIATE_TEST_SUITE_P(Screens, RectLayoutTest,
                         ::testing::Values(LayoutCase{{800, 600}, 1},
                                           LayoutCase{{1920, 1080}, 1.8f}));

TEST_F(UiTest, ElementsMadeInCodeGetTheirDefaultRectangles) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  SceneObject& t = engine.CreateObject("Text", &canvas.sceneObject());
  Text* text = t.Add<Text>();
  // Adding a graphic brings its rectangle along, with a default size that depends on the kind of
  // graphic.
  ASSERT_NE(t.Find<UiRect>(), nullptr);
  EXPECT_EQ(text->uiRect().sizeDelta, (Vec2{160, 30}));
  SceneObject& i = engine.CreateObject("Image", &canvas.sceneObject());
  EXPECT_EQ(i.Add<Image>()->uiRect().sizeDelta, (Vec2{100, 100}));
  // An existing UiRect (scene data) keeps its values.
  SceneObject& k = engine.CreateObject("Kept", &canvas.sceneObject());
  k.Add<UiRect>()->sizeDelta = {7, 8};
  EXPECT_EQ(k.Add<Text>()->uiRect().sizeDelta, (Vec2{7, 8}));
}

TEST_F(UiTest, SliderAndScrollbarValuesStayInRangeAndNotifyOnChange) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  Slider* slider =
      MakeRect(canvas.sceneObject(), "S", {0.5f, 0.5f}, {100, 20}).sceneObject().Add<Slider>();
  int changes = 0;
  slider->onValueChanged.AddListener([&] { ++changes; });
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  // Goes to 4 and notifies. After the silent 4.2, the write of 99 is held at 10 and notifies
  // again, which makes two changes.
  slider->set_value(3.6f);
  EXPECT_EQ(slider->value(), 4);
  slider->set_value(4.2f);  // rounds to the same value: no notification
  slider->set_value(99);
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(changes, 2);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);

  // Scene data may set the value before the range; it is constrained when read.
  Slider loaded;
  // The loaded 5 is kept as it is and limited on each read: it reads 1 under the default maximum
  // and 5 once the maximum is 10. Clamping while loading would lose it.
  loaded.LoadValue(5);
  EXPECT_EQ(loaded.value(), 1);
  loaded.maxValue = 10;
  EXPECT_EQ(loaded.value(), 5);

  Scrollbar* bar =
      MakeRect(canvas.sceneObject(), "B", {0.5f, 0.5f}, {200, 20}).sceneObject().Add<Scrollbar>();
  int moved = 0;
  bar->onValueChanged.AddListener([&] { ++moved; });
  bar->set_value(0.55f);
  // The repeated value stays silent, and 1.7 is held at 1, so three writes give two notifications.
  bar->set_value(0.55f);
  bar->set_value(1.7f);
  EXPECT_EQ(bar->value(), 1);
  EXPECT_EQ(moved, 2);
}

}  // namespace
}  // namespace hg::test
