// The touch controls: sizes in physical units on phone screens, the stick's dead zone, the
// four buttons and what they feed, looking per dp with the sensitivity setting, and fingers
// that are none of these becoming the pointer.

#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/touch_controls.h"

namespace hg {
namespace {

using Icon = TouchButton::Icon;

struct Fed {
  Input input;
  Vec2 delta;
  Fed() { input.BeginFrame(); }
  void Apply(const InputActions& out) {
    for (const InputAction& a : out) ApplyInputAction(a, input, delta);
  }
};

// Phones of a 6.5-inch diagonal at the three test sizes.
float PhoneDpi(Vec2 screen) {
  return std::sqrt(screen.x * screen.x + screen.y * screen.y) / 6.5f;
}
float Millimetres(float pixels, float dpi) {
  return pixels / dpi * 25.4f;
}

class PhoneLayout : public ::testing::TestWithParam<Vec2> {};

TEST_P(PhoneLayout, ButtonsAreThumbSizedOnScreenAndApart) {
  const Vec2 screen = GetParam();
  const float dpi = PhoneDpi(screen);
  const TouchLayout l = TouchLayoutFor(screen, PixelsPerDp(dpi));
  EXPECT_GE(Millimetres(l.stickRadius * 2, dpi), 18);
  for (const TouchButton& b : l.buttons) {
    EXPECT_GE(Millimetres(b.radius * 2, dpi), 7.5f) << static_cast<int>(b.icon);
    EXPECT_GE(b.center.x - b.radius, 0);
    EXPECT_LE(b.center.x + b.radius, screen.x);
    EXPECT_GE(b.center.y - b.radius, 0);
    EXPECT_LE(b.center.y + b.radius, screen.y);
    const Vec2 d = b.center - l.stickCenter;
    EXPECT_GT(std::sqrt(d.x * d.x + d.y * d.y), b.radius + l.stickRadius * 1.5f);
    for (const TouchButton& o : l.buttons) {
      if (&o == &b) continue;
      const Vec2 e = b.center - o.center;
      EXPECT_GT(std::sqrt(e.x * e.x + e.y * e.y), (b.radius + o.radius) * 1.15f);
    }
  }
  // The use button is the biggest: it is the one pressed most.
  EXPECT_GE(l.button(Icon::Use).radius, l.button(Icon::Jump).radius);
}

INSTANTIATE_TEST_SUITE_P(Screens, PhoneLayout,
                         ::testing::Values(Vec2{1280, 720}, Vec2{720, 1280}, Vec2{2400, 1080}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

TEST(TouchLayout, SameSizeInDpOnDenserScreensAndSaneWithoutADpi) {
  const TouchLayout low = TouchLayoutFor({2400, 1080}, PixelsPerDp(160));
  const TouchLayout high = TouchLayoutFor({2400, 1080}, PixelsPerDp(480));
  EXPECT_FLOAT_EQ(high.stickRadius, low.stickRadius * 3);
  for (float dpi : {0.0f, NAN, -5.0f, 1e6f}) EXPECT_FLOAT_EQ(PixelsPerDp(dpi), 1);
  // A tiny window shrinks the controls rather than overlapping them.
  const TouchLayout tiny = TouchLayoutFor({320, 200}, PixelsPerDp(480));
  EXPECT_LE(tiny.stickCenter.y + tiny.stickRadius, 200);
}

TEST(TouchControls, TheStickHasADeadZoneThenStartsFromZero) {
  TouchControls touch;
  touch.SetScreen({1280, 720}, 2);
  touch.SetSettings({0.2f, 1});
  const TouchLayout& l = touch.layout();
  Fed f;
  InputActions out;
  touch.FingerDown(1, l.stickCenter + Vec2{l.stickRadius * 0.15f, 0}, out);  // inside the dead zone
  f.Apply(out);
  EXPECT_FLOAT_EQ(f.input.Axis("Horizontal"), 0);
  out = {};
  touch.FingerMove(1, l.stickCenter + Vec2{0, -l.stickRadius * 0.6f}, {}, out);
  f.Apply(out);
  EXPECT_NEAR(f.input.Axis("Vertical"), -0.5f, 1e-5);  // (0.6 - 0.2) / (1 - 0.2)
  out = {};
  touch.FingerMove(1, l.stickCenter + Vec2{l.stickRadius * 3, 0}, {}, out);  // past the rim
  f.Apply(out);
  EXPECT_FLOAT_EQ(f.input.Axis("Horizontal"), 1);
  out = {};
  touch.FingerUp(1, {}, out);
  f.Apply(out);
  EXPECT_FLOAT_EQ(f.input.Axis("Horizontal"), 0);
}

struct ButtonCase {
  Icon icon;
  const char* button;
  Key key;
};

class TouchButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(TouchButtons, HoldTheirNamesUntilTheLastFingerLetsGo) {
  const ButtonCase& c = GetParam();
  TouchControls touch;
  touch.SetScreen({2400, 1080}, 2.5f);
  const TouchButton& b = touch.layout().button(c.icon);
  Fed f;
  InputActions out;
  touch.FingerDown(1, b.center + Vec2{b.radius * 0.9f, 0}, out);  // near the edge
  touch.FingerDown(2, b.center, out);
  f.Apply(out);
  EXPECT_TRUE(f.input.ButtonPressed(c.button));
  if (c.key != Key::None) {
    EXPECT_TRUE(f.input.KeyPressed(c.key));
  }
  EXPECT_TRUE(touch.held(c.icon));
  out = {};
  touch.FingerUp(1, {}, out);
  f.Apply(out);
  EXPECT_TRUE(f.input.GetButton(c.button));
  out = {};
  touch.FingerUp(2, {}, out);
  f.Apply(out);
  EXPECT_FALSE(f.input.GetButton(c.button));
  EXPECT_FALSE(f.input.GetMouseButton(0));  // a button is not a click on the UI behind it
}

INSTANTIATE_TEST_SUITE_P(All, TouchButtons,
                         ::testing::Values(ButtonCase{Icon::Use, "Fire2", Key::None},
                                           ButtonCase{Icon::Jump, "Jump", Key::None},
                                           ButtonCase{Icon::Flashlight, "Flashlight", Key::None},
                                           ButtonCase{Icon::Pause, "Pause", Key::Escape}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST(TouchControls, LookingIsPerDpTimesTheSensitivity) {
  TouchControls touch;
  touch.SetScreen({2400, 1080}, 2);
  touch.SetSettings({0.15f, 1.5f});
  Fed f;
  InputActions out;
  touch.FingerDown(3, {1800, 700}, out);
  touch.FingerMove(3, {1840, 680}, {40, -20}, out);
  f.Apply(out);
  // 40 px are 20 dp: 20 * 0.1 * 1.5.
  EXPECT_FLOAT_EQ(f.delta.x, 3);
  EXPECT_FLOAT_EQ(f.delta.y, -1.5f);
  // Settings out of range are brought back in.
  touch.SetSettings({NAN, 1e9f});
  EXPECT_FLOAT_EQ(touch.settings().deadZone, 0.15f);
  EXPECT_FLOAT_EQ(touch.settings().lookSensitivity, 10);
}

TEST(TouchControls, OtherFingersAreThePointerAndReleaseAllLetsGoOfEverything) {
  TouchControls touch;
  touch.SetScreen({1280, 720}, 1);
  const TouchLayout& l = touch.layout();
  Fed f;
  InputActions out;
  touch.FingerDown(1, l.stickCenter, out);
  touch.FingerDown(2, l.button(Icon::Use).center, out);
  touch.FingerDown(4, {400, 600}, out);  // upper left: neither stick nor look
  f.Apply(out);
  EXPECT_TRUE(f.input.GetMouseButtonDown(0));
  EXPECT_EQ(f.input.pointer(), (Vec2{400, 600}));
  // On the right half a finger looks around, unless it landed on a UI button.
  out = {};
  touch.FingerDown(5, {1000, 600}, out);
  EXPECT_EQ(out.count, 0);
  touch.FingerDown(6, {1000, 500}, out, /*over_ui=*/true);
  f.Apply(out);
  EXPECT_EQ(f.input.pointer(), (Vec2{1000, 500}));
  // On a screen with no player every finger works the UI, even on the stick.
  touch.set_playing(false);
  out = {};
  touch.FingerDown(7, l.stickCenter, out);
  f.Apply(out);
  EXPECT_EQ(f.input.pointer(), l.stickCenter);
  EXPECT_TRUE(f.input.GetMouseButton(0));
  out = {};
  touch.ReleaseAll(out);
  f.Apply(out);
  EXPECT_FALSE(f.input.GetButton("Fire2"));
  EXPECT_FALSE(f.input.GetMouseButton(0));
  EXPECT_FALSE(touch.usePressed());
}

}  // namespace
}  // namespace hg
