// Working the UI without a pointer: Tab and the arrow keys move the focus, Space presses it,
// sliders take steps along them, and a locked pointer leaves the arrows to walking.

#include <gtest/gtest.h>

#include "core/ui/ui_focus.h"
#include "tests/core_ui/ui_fixture.h"

namespace hg::test {
namespace {

class FocusTest : public UiTest {
 protected:
  // A 3 x 2 grid of buttons: row 0 at the top.
  void SetUp() override {
    UiTest::SetUp();
    Canvas& canvas = MakeCanvas("Menu", 0);
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col < 3; ++col) {
        const int i = row * 3 + col;
        buttons[i] = &MakeButton(canvas, "B" + std::to_string(i), &clicks[i],
                                 {0.25f + 0.25f * col, 0.7f - 0.4f * row}, {100, 60});
      }
    }
  }
  void Key(Key k, bool shift = false) {
    feeder.next = [k, shift](Input& in) {
      if (shift) in.PressKey(Key::LeftShift);
      in.TapKey(k);
    };
    engine.Frame(1 / 60.f);
    feeder.next = [](Input& in) { in.ReleaseKey(Key::LeftShift); };
    engine.Frame(1 / 60.f);
  }
  std::string Focused() { return ui().selectedObject() ? ui().selectedObject()->name() : ""; }

  Button* buttons[6] = {};
  int clicks[6] = {};
};

TEST_F(FocusTest, TabGoesInReadingOrderAndRoundShiftTabGoesBack) {
  std::vector<std::string> seen;
  for (int i = 0; i < 7; ++i) Key(Key::Tab), seen.push_back(Focused());
  EXPECT_EQ(seen, (std::vector<std::string>{"B0", "B1", "B2", "B3", "B4", "B5", "B0"}));
  Key(Key::Tab, true);
  EXPECT_EQ(Focused(), "B5");
  EXPECT_TRUE(ui().navigating());
}

TEST_F(FocusTest, ArrowsMoveToTheNearestControlThatWaySpacePresses) {
  Key(Key::RightArrow);  // the first step focuses the first control
  EXPECT_EQ(Focused(), "B0");
  Key(Key::RightArrow);
  Key(Key::DownArrow);
  EXPECT_EQ(Focused(), "B4");
  Key(Key::DownArrow);  // nothing below: stays
  EXPECT_EQ(Focused(), "B4");
  Key(Key::Space);
  EXPECT_EQ(clicks[4], 1);
  buttons[1]->interactable = false;  // not focusable
  Key(Key::UpArrow);
  EXPECT_NE(Focused(), "B1");
  // Return is the game's (a keypad checks its code with it): it presses nothing.
  Key(Key::Return);
  EXPECT_EQ(clicks[0] + clicks[1] + clicks[2] + clicks[3] + clicks[4] + clicks[5], 1);
}

TEST_F(FocusTest, APointerPressOrAFocusSetByCodeEndsTheNavigation) {
  Key(Key::Tab);
  ASSERT_TRUE(ui().navigating());
  EXPECT_EQ(ui().BuildDrawList().size(), 6u + 4u);  // the focus outline's four bars
  ClickAt({10, 10});
  EXPECT_FALSE(ui().navigating());
  Key(Key::Tab);
  ui().SetSelectedObject(&buttons[5]->sceneObject());  // a keypad focusing its middle key
  EXPECT_FALSE(ui().navigating());
  Key(Key::Space);
  EXPECT_EQ(clicks[5], 0);  // Space only presses a focus the player moved to
  Key(Key::Tab);            // navigation starts from the focus code set
  EXPECT_EQ(Focused(), "B5");
}

TEST_F(FocusTest, WithThePointerLockedTheArrowsWalkAndTabStillWorks) {
  engine.input().set_lockState(CursorLockMode::Locked);
  Key(Key::DownArrow);
  EXPECT_FALSE(ui().navigating());
  Key(Key::Tab);
  EXPECT_EQ(Focused(), "B0");
}

TEST_F(FocusTest, ASliderTakesStepsAlongItAndPassesTheOthersOn) {
  Canvas& canvas = MakeCanvas("Settings", 1);
  UiRect& rt = MakeRect(canvas.sceneObject(), "Volume", {0.5f, 0.1f}, {200, 20});
  rt.sceneObject().Add<Image>();
  Slider* s = rt.sceneObject().Add<Slider>();
  s->SetValueWithoutNotify(0.5f);
  ui().SetSelectedObject(&rt.sceneObject());
  Key(Key::RightArrow);  // the first arrow only shows the focus
  Key(Key::RightArrow);
  EXPECT_FLOAT_EQ(s->value(), 0.6f);
  Key(Key::LeftArrow);
  Key(Key::LeftArrow);
  EXPECT_FLOAT_EQ(s->value(), 0.4f);
  Key(Key::UpArrow);
  EXPECT_NE(Focused(), "Volume");
}

TEST_F(FocusTest, AScrollBarScrollsByItsHandle) {
  Canvas& canvas = MakeCanvas("List", 1);
  UiRect& rt = MakeRect(canvas.sceneObject(), "Scroll", {0.95f, 0.5f}, {20, 400});
  rt.sceneObject().Add<Image>();
  Scrollbar* bar = rt.sceneObject().Add<Scrollbar>();
  bar->direction = UiDirection::TopToBottom;
  bar->set_size(0.25f);
  ui().SetSelectedObject(&rt.sceneObject());
  Key(Key::DownArrow);  // shows the focus
  Key(Key::DownArrow);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  Key(Key::UpArrow);
  Key(Key::UpArrow);
  EXPECT_FLOAT_EQ(bar->value(), 0);
}

TEST_F(FocusTest, TheFirstStepTakesTheScenesFirstFocused) {
  SceneObject& o = engine.CreateObject("Focus");
  UiFocus* focus = o.Add<UiFocus>();
  focus->firstFocused = &buttons[4]->sceneObject();
  ui().SetSelectedObject(nullptr);
  Key(Key::LeftArrow);
  EXPECT_EQ(Focused(), "B4");
}

}  // namespace
}  // namespace hg::test
