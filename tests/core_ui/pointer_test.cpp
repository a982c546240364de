/*
 * Drives pointer input through whole engine frames and checks what the UI makes of it: which
 * button gets a click, what blocks the pointer, where the focus goes, how a slider is dragged and
 * how a button is tinted. The tests build their scenes with the fixture's Make helpers and step
 * the engine through ClickAt or Frame, which queue input for one frame and run it. Results are
 * read back from click counters, from the components or from ui(). Positions are screen pixels; at
 * the fixture's 800 x 600 one canvas unit is one pixel.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/ui/ui_focus.h"
#include "tests/core_ui/ui_fixture.h"

namespace hg::test {
namespace {

constexpr Vec2 kCentre{400, 300};

TEST_F(UiTest, ClickGoesToTheCanvasDrawnLast) {
  int low = 0, high = 0;
  Canvas& top = MakeCanvas("Top", 5);
  Canvas& bottom = MakeCanvas("Bottom", 0);  // created later, but drawn first
  MakeButton(top, "High", &high);
  MakeButton(bottom, "Low", &low);
  ClickAt(kCentre);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);

  // -1 is below Bottom's 0, so Bottom is now drawn last and takes the click.
  top.sortingOrder = -1;  // a pause panel lowering its canvas
  ClickAt(kCentre);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 1);

  top.set_enabled(false);  // a disabled canvas neither draws nor blocks
  // Puts Bottom back underneath (-5 against -1); the click can then reach it only because Top is
  // disabled.
  bottom.sortingOrder = -5;
  ClickAt(kCentre);
  EXPECT_EQ(low, 2);
}

TEST_F(UiTest, WithinACanvasTheLaterSiblingIsOnTopAndChildrenPassClicksUp) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  int first = 0, second = 0;
  MakeButton(canvas, "First", &first);
  Button& b = MakeButton(canvas, "Second", &second, {0.5f, 0.5f}, {200, 100});
  // The button's label covers its centre; the click still reaches the button.
  UiRect& label = MakeRect(b.sceneObject(), "Label", {0.5f, 0.5f}, {100, 50});
  label.sceneObject().Add<Text>()->text = "Go";
  ClickAt(kCentre);
  // The second button spans 300..500 by 250..350 px, so this point lies on the first one alone.
  ClickAt({10, 10});  // outside the second button
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 1);
  ClickAt({10, 10});
  Frame({10, 10});  // no press: no click
  EXPECT_EQ(first, 2);
}

TEST_F(UiTest, ButtonsThatCannotWorkDoNotClick) {
  struct Case {
    std::string what;
    std::function<void(Button&)> spoil;
    bool blocks_below;   // whether the spoiled button still swallows the pointer
    bool script_clicks;  // whether a scripted click still works
  };
  // Blocking and scripted clicks are separate: a disabled Button still has an image that stops the
  // pointer, while a hidden image lets the pointer through and leaves the scripted click working.
  const Case cases[] = {
      {"not interactable", [](Button& b) { b.interactable = false; }, true, false},
      {"object inactive", [](Button& b) { b.sceneObject().SetActive(false); }, false, false},
      {"component disabled", [](Button& b) { b.set_enabled(false); }, true, false},
      {"image not a raycast target", [](Button& b) { b.image()->raycastTarget = false; }, false,
       true},
      {"image hidden", [](Button& b) { b.image()->set_enabled(false); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas& canvas = MakeCanvas("Canvas", 0);
    int below = 0, clicks = 0;
    MakeButton(canvas, "Below", &below);
    Button& b = MakeButton(canvas, "Spoiled", &clicks);
    c.spoil(b);
    ClickAt(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(below, c.blocks_below ? 0 : 1);
    // Checked after the counters, because a scripted click that works runs the same listener and
    // would raise clicks.
    EXPECT_EQ(ui().Click(b), c.script_clicks);
    // Removes both buttons at once, so they cannot take the next case's click.
    engine.DestroyNow(canvas.sceneObject());
  }
}

TEST_F(UiTest, ScriptedClickNeedsAnActiveInteractableButton) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  int clicks = 0;
  Button& b = MakeButton(canvas, "B", &clicks);
  EXPECT_TRUE(ui().Click(b));
  b.interactable = false;
  EXPECT_FALSE(ui().Click(b));
  b.interactable = true;
  // The button itself is unchanged here; an inactive parent is enough to make Press refuse.
  canvas.sceneObject().SetActive(false);
  EXPECT_FALSE(b.Press());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, FocusIsSetClearedAndFollowsClicks) {
  EXPECT_EQ(UiFocus::current(), nullptr);
  SceneObject& es_object = engine.CreateObject("UiFocus");
  UiFocus* es = es_object.Add<UiFocus>();
  EXPECT_EQ(UiFocus::current(), es);

  Canvas& canvas = MakeCanvas("Canvas", 0);
  Button& digit = MakeButton(canvas, "Digit", nullptr, {0.5f, 0.5f}, {100, 100});
  es->SetFocus(&digit.sceneObject());
  EXPECT_EQ(es->focused(), &digit.sceneObject());
  es->SetFocus(nullptr);
  EXPECT_EQ(es->focused(), nullptr);

  // The focus was cleared just above, so only this click can have set it.
  ClickAt(kCentre);  // a click selects its button...
  EXPECT_EQ(es->focused(), &digit.sceneObject());
  // Hovering wins over being focused: the focused button shows Highlighted until the pointer
  // leaves it.
  Frame(kCentre);
  EXPECT_EQ(digit.currentSelectionState(), SelectionState::Highlighted);
  Frame({5, 5});
  EXPECT_EQ(digit.currentSelectionState(), SelectionState::Selected);
  ClickAt({5, 5});  // ...and a click on nothing clears the selection
  EXPECT_EQ(es->focused(), nullptr);

  es->SetFocus(&digit.sceneObject());
  engine.Destroy(digit.sceneObject());
  // The focus is expected to be gone once a frame has run after Destroy.
  engine.Frame(1 / 60.f);
  EXPECT_EQ(es->focused(), nullptr);

  es_object.SetActive(false);
  EXPECT_EQ(UiFocus::current(), nullptr);
}

TEST_F(UiTest, PointerOverUiCountsShownRaycastTargetsOfEnabledCanvases) {
  EXPECT_FALSE(UiSystem::IsPointerOverUi());
  Canvas& canvas = MakeCanvas("Canvas", 0);
  UiRect& panel = MakeRect(canvas.sceneObject(), "Panel", {0.5f, 0.5f}, {100, 100});
  Image* image = panel.sceneObject().Add<Image>();

  Frame(kCentre);
  EXPECT_TRUE(ui().pointerOverUi());
  EXPECT_TRUE(UiSystem::IsPointerOverUi());
  Frame({10, 10});
  EXPECT_FALSE(UiSystem::IsPointerOverUi());

  image->raycastTarget = false;
  Frame(kCentre);
  EXPECT_FALSE(UiSystem::IsPointerOverUi());
  // Restored so that the disabled canvas is the only reason left for the next false.
  image->raycastTarget = true;
  canvas.set_enabled(false);
  Frame(kCentre);
  EXPECT_FALSE(UiSystem::IsPointerOverUi());
}

TEST_F(UiTest, HoldingThePointerDragsASlider) {
  engine.input().set_screenSize({1600, 1200});  // scale 2: the slider spans 600..1000 px
  Canvas& canvas = MakeCanvas("Canvas", 0);
  UiRect& track = MakeRect(canvas.sceneObject(), "Volume", {0.5f, 0.5f}, {200, 20});
  track.sceneObject().Add<Image>();
  Slider* slider = track.sceneObject().Add<Slider>();
  UiRect& fill = MakeRect(track.sceneObject(), "Fill", {0, 0}, {0, 0});
  slider->fillRect = &fill;

  // (700 - 600) / 400 = 0.25 of the track.
  ClickAt({700, 600});
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.25f);
  // Held after going down on it, the slider follows the pointer even past its end.
  feeder.next = [](Input& in) {
    in.SetPointer({800, 600});
    in.PressKey(Key::Mouse0);
  };
  // The engine is stepped directly because the Frame helper can only tap; PressKey keeps the
  // button down over the following frames, as the feeder drops its callback after one use.
  engine.Frame(1 / 60.f);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  // x = 1200 would give 1.5, which is clamped to 1; y = 100 is far off the track, so only the hold
  // keeps the drag going.
  feeder.next = [](Input& in) { in.SetPointer({1200, 100}); };
  engine.Frame(1 / 60.f);
  EXPECT_FLOAT_EQ(slider->value(), 1);
  feeder.next = [](Input& in) { in.SetPointer({900, 100}); };
  engine.Frame(1 / 60.f);
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  // On the frame of the release the slider no longer follows: x = 600 would have given 0, but the
  // value stays 0.75.
  feeder.next = [](Input& in) {
    in.SetPointer({600, 100});
    in.ReleaseKey(Key::Mouse0);
  };
  engine.Frame(1 / 60.f);
  Frame({620, 600});  // released: no more dragging
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}

TEST_F(UiTest, ButtonTintFollowsItsStateOverTheImageColour) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  Button& b = MakeButton(canvas, "Low", nullptr);
  const Rgba grey{0.458f, 0.458f, 0.458f, 1};
  b.image()->color = grey;  // what a script sets stays the image's colour
  b.interactable = false;
  Frame(kCentre);
  // The state colour goes into tint(), so color still holds what was assigned.
  EXPECT_EQ(b.image()->color, grey);
  EXPECT_EQ(b.image()->tint(), b.colors.disabledColor);
  b.interactable = true;
  Frame(kCentre);
  EXPECT_EQ(b.image()->tint(), b.colors.highlightedColor);
  // A point off the screen hovers over nothing, which gives the normal colour.
  Frame({-5, -5});
  EXPECT_EQ(b.image()->tint(), b.colors.normalColor);

  // The picture may come after the control (code that adds the button first).
  UiRect& late = MakeRect(canvas.sceneObject(), "Late", {0.5f, 0.5f}, {10, 10});
  Button* first = late.sceneObject().Add<Button>();
  Image* picture = late.sceneObject().Add<Image>();
  // The button finds an image added after it, so the order of the two Add calls does not matter.
  EXPECT_EQ(first->image(), picture);
  first->interactable = false;
  Frame({-5, -5});
  EXPECT_EQ(picture->tint(), first->colors.disabledColor);
}

}  // namespace
}  // namespace hg::test
