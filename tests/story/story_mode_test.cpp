/*
 * Plays scripted two-sided dialogs and checks what is on screen at chosen moments. The fixture
 * builds two boxes with their texts and a next button, and a snapshot reduces their state to one
 * short string. Starting a dialog shows lines A and B in turn for the delay time, then closes both
 * boxes and shows the button. Time is stepped in exact frames of real time, and samples are taken
 * away from the line changes or just either side of them. The remaining tests cover enabling,
 * disabling, deactivating and overlapping runs.
 */
#include "story/story_mode.h"

#include "tests/story/story_fixture.h"

namespace hg::test {
namespace {

class StoryModeTest : public StoryTest {
 protected:
  // Both boxes start shown and the button hidden, the opposite of a finished dialog, so hiding and
  // showing leave a visible change.
  StoryModeTest() {
    box_a = &MakeObject("BoxA");
    box_b = &MakeObject("BoxB");
    next = &MakeObject("Next", false);
    text_a = &MakeText("TextA", box_a);
    text_b = &MakeText("TextB", box_b);
  }

  StoryMode& MakeStory(int number) {
    return Build<StoryMode>("Story", [&](StoryMode& s) {
      s.dialogNumber = number;
      s.dialog_A_Text_1 = "A1";
      s.dialog_B_Text_1 = "B1";
      s.dialog_A_Text_2 = "A2";
      s.dialog_B_Text_2 = "B2";
      s.dialog_A_Text_3 = "A3";
      s.dialog_B_Text_3 = "B3";
      s.dialog_A_Text_4 = "A4";
      s.dialog_B_Text_4 = "B4";
      s.dialog_A_Text_5 = "A5";
      s.dialog_B_Text_5 = "B5";
      s.dialogBoxA = box_a;
      s.dialogBoxB = box_b;
      s.dialogTxtA = text_a;
      s.dialogTxtB = text_b;
      s.nextBtn = next;
      // The listener is added during set-up so that it is in place when the first enable fires the
      // event. It records the screen at that moment, which shows what had been done before the
      // event.
      s.onStartEvnt.AddListener([this] { enables.push_back(Snapshot()); });
    });
  }

  /// What the player sees: "A:<line>" or "B:<line>" for the box shown with its text, "next"
  /// when both boxes are closed and the next button shows, "-" when nothing shows.
  std::string Snapshot() const {
    const bool a = box_a->activeFlag();
    const bool b = box_b->activeFlag();
    if (a && !b) return "A:" + text_a->text;
    if (b && !a) return "B:" + text_b->text;
    if (!a && !b) return next->activeFlag() ? "next" : "-";
    // Reached when both boxes are open, a state that none of the expected values contain.
    return "both";
  }

  // These objects belong to the engine; the fixture only points at them.
  SceneObject* box_a = nullptr;
  SceneObject* box_b = nullptr;
  SceneObject* next = nullptr;
  Text* text_a = nullptr;
  Text* text_b = nullptr;
  Strings enables;
};

TEST_F(StoryModeTest, EnablingHidesBothBoxesBeforeTheStartEventAndLeavesTheNextButton) {
  // With the button already on, "next" proves two things at once: a box left open would give
  // another string, and a hidden button would give "-".
  next->SetActive(true);
  StoryMode& story = MakeStory(1);
  EXPECT_EQ(enables, Strings{"next"}) << "boxes hidden, next button untouched";
  story.set_enabled(false);
  // Reopening a box lets the second enable prove that it hides the boxes again.
  box_a->SetActive(true);
  story.set_enabled(true);
  EXPECT_EQ(enables, (Strings{"next", "next"}));
}

struct TimelineCase {
  int number;
  bool paused;
  /// What shows in the middle of each 3-second slot, then after the last one.
  Strings slots;
};

class StoryTimelineTest : public StoryModeTest,
                          public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(StoryTimelineTest, EachLineShowsForItsTimeInRealTimeThenTheNextButton) {
  const TimelineCase& c = GetParam();
  StoryMode& story = MakeStory(c.number);
  // A time scale of 0 stops scaled time, yet the same slots are expected, so the dialog must wait
  // in real time.
  if (c.paused) engine.set_timeScale(0);
  story.StartDialog();
  Strings seen;
  // Moves to the middle of the first slot, so samples fall at 1.5 s, 4.5 s, 7.5 s and so on, well
  // away from the changes at multiples of 3 s.
  Run(1.5f);
  for (size_t i = 0; i < c.slots.size(); ++i) {
    seen.push_back(Snapshot());
    Run(3);
  }
  EXPECT_EQ(seen, c.slots);
  // Confirms that the pause really held scaled time at 0.
  EXPECT_EQ(engine.time().scaledNow > 0, !c.paused);
}

// Builds the expected samples: one line gives A:A1, B:B1, next, next. The second "next" checks
// that nothing reopens after the close.
Strings Slots(int lines) {
  Strings out;
  for (int i = 1; i <= lines; ++i) {
    out.push_back("A:A" + std::to_string(i));
    out.push_back("B:B" + std::to_string(i));
  }
  out.push_back("next");
  out.push_back("next");
  return out;
}

// Numbers 1 to 5 play that many pairs of lines; 0, 6 and -1 must show nothing, not even the next
// button.
const TimelineCase kTimelines[] = {
    {1, false, Slots(1)},   {2, false, Slots(2)},        {3, false, Slots(3)},
    {4, false, Slots(4)},   {5, false, Slots(5)},        {1, true, Slots(1)},
    {5, true, Slots(5)},    {0, false, {"-", "-", "-"}}, {6, false, {"-", "-", "-"}},
    {-1, true, {"-", "-"}},
};
INSTANTIATE_TEST_SUITE_P(Scripts, StoryTimelineTest, ::testing::ValuesIn(kTimelines));

TEST_F(StoryModeTest, TheExchangeEndsExactlyAfterTwoLinesPerScriptStep) {
  StoryMode& story = MakeStory(2);
  story.StartDialog();
  EXPECT_EQ(Snapshot(), "A:A1") << "the first line shows inside the call";
  // Two pairs at 3 s a line end at 12 s. This stops one frame short, and the next step lands one
  // frame past it.
  Run(11.875f);
  EXPECT_EQ(Snapshot(), "B:B2");
  Run(0.25f);
  EXPECT_EQ(Snapshot(), "next");
}

TEST_F(StoryModeTest, TheDelayIsReadAfreshAtEachLine) {
  StoryMode& story = MakeStory(1);
  story.StartDialog();
  story.delayTime = 1;  // the first line keeps the 3 s it started with
  // The samples fall at 2.5 s, 3.5 s and 4.5 s: A1 still lasts to 3 s, but B1 takes the new delay
  // and ends at 4 s.
  Run(2.5f);
  EXPECT_EQ(Snapshot(), "A:A1");
  Run(1);
  EXPECT_EQ(Snapshot(), "B:B1");
  Run(1);
  EXPECT_EQ(Snapshot(), "next");
}

TEST_F(StoryModeTest, AnEmptyLineShowsAnEmptyBoxForItsFullTime) {
  StoryMode& story = MakeStory(1);
  story.dialog_B_Text_1.clear();
  story.StartDialog();
  Run(3.5f);
  EXPECT_EQ(Snapshot(), "B:");
  Run(2);
  EXPECT_EQ(Snapshot(), "B:");
  Run(1);
  EXPECT_EQ(Snapshot(), "next");
}

TEST_F(StoryModeTest, DeactivatingTheObjectEndsTheExchangeWithoutItsCloseAndEnablingDoesNotResume) {
  StoryMode& story = MakeStory(2);
  story.StartDialog();
  Run(4);
  story.sceneObject().SetActive(false);
  // Far beyond the 12 s the script would need, so a surviving run would have closed the box by
  // now.
  Run(20);
  EXPECT_EQ(Snapshot(), "B:B1") << "no close, no next button";
  story.sceneObject().SetActive(true);
  EXPECT_EQ(Snapshot(), "-");
  Run(20);
  EXPECT_EQ(Snapshot(), "-");
  // One enable came from building the component and one from reactivating its object.
  EXPECT_EQ(enables.size(), 2u);
}

// Unlike deactivating the object, switching off just the component leaves the running dialog alive
// to its close at 6 s.
TEST_F(StoryModeTest, DisablingOnlyTheComponentLetsTheExchangeRunOn) {
  StoryMode& story = MakeStory(1);
  story.StartDialog();
  story.set_enabled(false);
  Run(6.5f);
  EXPECT_EQ(Snapshot(), "next");
}

TEST_F(StoryModeTest, ASecondStartRunsBesideTheFirst) {
  StoryMode& story = MakeStory(1);
  story.StartDialog();  // A1 at 0 s, B1 at 3 s, close at 6 s
  Run(1.5f);
  story.dialogNumber = 2;
  story.StartDialog();  // A1 at 1.5 s, B1 at 4.5 s, A2 at 7.5 s, B2 at 10.5 s, close at 13.5 s
  // Now at 7 s. The second run has shown B1 since 4.5 s, but the first run's close at 6 s hid the
  // boxes they share.
  Run(5.5f);
  EXPECT_EQ(Snapshot(), "next") << "the first has closed at 6 s";
  Run(1);
  EXPECT_EQ(Snapshot(), "A:A2") << "the second runs on";
  EXPECT_TRUE(next->activeFlag()) << "nothing hides the next button";
  Run(6);
  EXPECT_EQ(Snapshot(), "next");
}

}  // namespace
}  // namespace hg::test
