/*
 * Checks how MessengerClass puts a text message on screen, what its text looks like and when it
 * goes away. A test sets fields on a messenger and on the level master, calls ShowHUDMessage, then
 * follows the canvas through display_message, a static that messengers share. Showing and removal
 * take effect as a frame ends, so the order of calls and stepped frames matters. Times are
 * multiples of kDt, which lets a removal be pinned to one exact frame.
 */
#include "doors/messenger.h"

#include "core/ui/canvas.h"
#include "core/ui/font.h"
#include "core/ui/text.h"
#include "core/ui/ui_kinds.h"
#include "core/ui/ui_rect.h"
#include "doors/common_script.h"
#include "tests/doors/doors_fixture.h"

namespace hg::test {
namespace {

class MessengerTest : public DoorsTest {
 protected:
  MessengerTest() {
    RegisterUiKinds(TypeRegistry::Global());
    // The level master supplies language, anchors, default size and default font. Tests write
    // these fields before ShowHUDMessage, since a message already built does not follow later
    // changes.
    master = engine.CreateObject("Master").Add<CommonScript>();
  }

  MessengerClass& Make(std::vector<std::string> texts) {
    MessengerClass& m = *engine.CreateObject("Messenger").Add<MessengerClass>();
    m.texts = std::move(texts);
    return m;
  }
  // A Ref turns false once its object is destroyed, so a canvas that is gone gives null here
  // instead of being dereferenced.
  static Text* TextOf(const Ref<SceneObject>& canvas) {
    return canvas ? canvas->FindInChildren<Text>() : nullptr;
  }

  CommonScript* master = nullptr;
};

TEST_F(MessengerTest, ShowsTheCurrentLanguageAtTheLevelMastersAnchorsFromTheEndOfTheFrame) {
  master->current_language = 1;
  master->top_middle_Min = {0.2f, 0.8f};
  master->top_middle_Max = {0.8f, 0.95f};
  MessengerClass& m = Make({"Locked", "Verschlossen"});
  m.text_position = TEXT_POSITION::TOP_MIDDLE;
  m.ShowHUDMessage();

  const Ref<SceneObject> canvas = MessengerClass::display_message;
  Text* text = TextOf(canvas);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "Verschlossen");
  EXPECT_FALSE(text->enabled()) << "hidden until the end of the frame";
  EXPECT_EQ(text->alignment, TextAlign::MiddleCenter);
  EXPECT_TRUE(text->colourTags);
  EXPECT_EQ(text->horizontalOverflow, TextWrap::Overflow);
  EXPECT_EQ(text->verticalOverflow, VerticalWrapMode::Overflow);
  const UiRect& rect = text->uiRect();
  EXPECT_EQ(rect.anchorMin, Vec2(0.2f, 0.8f));
  EXPECT_EQ(rect.anchorMax, Vec2(0.8f, 0.95f));
  const CanvasScale* scaler = canvas->Find<CanvasScale>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->uiScaleMode, ScaleMode::ScaleWithScreen);
  EXPECT_EQ(scaler->screenMatchMode, ScreenMatchMode::Expand);
  EXPECT_EQ(scaler->referenceResolution, Vec2(1920, 1080));

  engine.Frame(kDt);
  EXPECT_TRUE(text->enabled());
  master->current_language = 0;
  EXPECT_EQ(text->text, "Verschlossen") << "a language change affects the next message only";
}

TEST_F(MessengerTest, ASecondMessageReplacesTheFirstAtTheEndOfTheFrameAndKeepsItsFullTime) {
  MessengerClass& first = Make({"first"});
  MessengerClass& second = Make({"second"});
  first.ShowHUDMessage();
  // This copy keeps following the first canvas after display_message has moved on to the second.
  const Ref<SceneObject> first_canvas = MessengerClass::display_message;
  Run(1);
  second.ShowHUDMessage();
  second.ShowHUDMessage();  // twice in one frame: still only one message survives
  const Ref<SceneObject> second_canvas = MessengerClass::display_message;
  EXPECT_TRUE(first_canvas) << "gone only at the end of this frame";
  engine.Frame(kDt);
  EXPECT_FALSE(first_canvas);
  ASSERT_TRUE(second_canvas);
  int canvases = 0;
  // Counting over the whole scene also finds a canvas that display_message no longer points to,
  // such as the one made by the first of the two calls above.
  for (SceneObject* o : engine.objects()) {
    if (o != nullptr && o->Find<Canvas>() != nullptr) ++canvases;
  }
  EXPECT_EQ(canvases, 1);
  Run(1.5f);  // the first message's 2 s removal has passed: the second one stays
  EXPECT_TRUE(second_canvas);
  // Since the second message 0.125 + 1.5 = 1.625 s have passed; this step makes it 2.125 s, beyond
  // its own 2 s.
  Run(0.5f);
  EXPECT_FALSE(second_canvas);
}

TEST_F(MessengerTest, DisplayTimeZeroStaysUntilDestroyHUDMessage) {
  MessengerClass& m = Make({"stay"});
  // Zero turns the timed removal off, so the message outlasts the usual 2 s by far.
  m.text_display_time = 0;
  m.ShowHUDMessage();
  const Ref<SceneObject> canvas = MessengerClass::display_message;
  Run(10);
  EXPECT_TRUE(canvas);
  m.DestroyHUDMessage(3);
  // 2.875 s are 23 frames, one short of the 24 that make up 3 s, so the next single frame must
  // remove the canvas.
  Run(2.875f);
  EXPECT_TRUE(canvas);
  Run(0.125f);
  EXPECT_FALSE(canvas);

  m.ShowHUDMessage();
  const Ref<SceneObject> next = MessengerClass::display_message;
  m.DestroyHUDMessage(0);
  EXPECT_TRUE(next);
  engine.Frame(kDt);
  EXPECT_FALSE(next);
  m.DestroyHUDMessage(0);  // nothing on screen: nothing happens
}

TEST_F(MessengerTest, RemovalCountsScaledTime) {
  Make({"pause"}).ShowHUDMessage();
  const Ref<SceneObject> canvas = MessengerClass::display_message;
  // Frames still run at scale 0 but add no scaled time, so the 2 s countdown stands still until
  // the scale is back at 1.
  engine.set_timeScale(0);
  Run(5);
  EXPECT_TRUE(canvas);
  engine.set_timeScale(1);
  Run(2);
  EXPECT_FALSE(canvas);
}

TEST_F(MessengerTest, FontIsChosenOnceFromTheLevelMasterOrTheBuiltIn) {
  MessengerClass& m = Make({"a"});
  m.ShowHUDMessage();
  // The master has no font yet, so the built-in one is chosen and written to text_font. That
  // stored value is why the master's later font does not reach this messenger.
  EXPECT_EQ(m.text_font, Font::Builtin("Arial.ttf"));
  const Font custom("Title", "fonts/title.ttf");
  master->default_font = &custom;
  m.ShowHUDMessage();
  EXPECT_EQ(TextOf(MessengerClass::display_message)->font, Font::Builtin("Arial.ttf"))
      << "once chosen, the font stays";

  MessengerClass& other = Make({"b"});
  other.ShowHUDMessage();
  EXPECT_EQ(other.text_font, &custom);
  EXPECT_EQ(TextOf(MessengerClass::display_message)->font, &custom);
}

TEST_F(MessengerTest, SizeAndMissingTranslationRules) {
  struct Case {
    uint8_t text_size;
    uint8_t default_text_size;
    int32_t language;
    std::vector<std::string> texts;
    int size;
    std::string shown;
  };
  // The size falls back in steps: the messenger's own, then the master's default, then 40. With 0
  // and 14 the result is 14, with 0 and 0 it is 40. A language index outside the texts, such as 5
  // or -1 for two texts, gives the first text.
  const Case cases[] = {
      {40, 14, 0, {"a", "b"}, 40, "a"},
      {60, 14, 1, {"a", "b"}, 60, "b"},
      {0, 14, 1, {"a", "b"}, 14, "b"},  // 0: the level master's default size
      {0, 0, 0, {"a"}, 40, "a"},
      {20, 14, 5, {"a", "b"}, 20, "a"},  // no such language: the first text
      {20, 14, -1, {"a", "b"}, 20, "a"},
      {20, 14, 0, {}, 20, ""},
  };
  for (const Case& c : cases) {
    master->default_text_size = c.default_text_size;
    master->current_language = c.language;
    MessengerClass& m = Make(c.texts);
    m.text_size = c.text_size;
    m.ShowHUDMessage();
    const Text* text = TextOf(MessengerClass::display_message);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->fontSize, c.size) << int(c.text_size) << " lang " << c.language;
    EXPECT_EQ(text->text, c.shown) << int(c.text_size) << " lang " << c.language;
  }
}

TEST_F(MessengerTest, WithoutALevelMasterTheDefaultsApply) {
  // Destroyed at once, so the call below finds no master in this same frame. The master pointer
  // must not be used after this.
  engine.DestroyNow(master->sceneObject());
  MessengerClass& m = Make({"x", "y"});
  m.text_size = 0;
  m.text_position = TEXT_POSITION::CENTER;
  m.ShowHUDMessage();
  const Text* text = TextOf(MessengerClass::display_message);
  EXPECT_EQ(text->text, "x");
  EXPECT_EQ(text->fontSize, 40);
  EXPECT_EQ(text->uiRect().anchorMin, Vec2(0.5f, 0.5f));
}

}  // namespace
}  // namespace hg::test
