/*
 * Runs the level clock frame by frame and checks its text, its time-out and its reset. The clock
 * counts down from the scene's time left, and one scaled second after the start it goes back to
 * the total time unless it has run out. Running out sets a flag and ends the level through the
 * level manager when there is one. Tests without a manager exercise the clock alone.
 */
#include "story/time_clock.h"

#include "tests/story/story_fixture.h"

namespace hg::test {
namespace {

class TimeClockTest : public StoryTest {
 protected:
  TimeClock& MakeClock(float time_left, float total_time) {
    text = &MakeText("Timer");
    // A marker the clock would never write, so a test can tell whether the text was updated at
    // all.
    text->text = "untouched";
    return Build<TimeClock>("Clock", [&](TimeClock& c) {
      c.timeLeft = time_left;
      c.totalTime = total_time;
      c.timerText = text;
    });
  }
  Text* text = nullptr;
};

struct PatternCase {
  float time_left;  // one frame of kDt is counted off first
  const char* shown;
};

class ClockPatternTest : public TimeClockTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(ClockPatternTest, ShowsTheTimeLeftInTheNumberPattern) {
  // The added frame time is counted off again by the single frame below, leaving the listed value.
  // The total is not 0, as that would turn the clock off.
  MakeClock(GetParam().time_left + kDt, 100);
  engine.Frame(kDt);
  EXPECT_EQ(text->text, GetParam().shown);
}

// The time is rounded to whole seconds and the last two digits go after the colon, with no
// conversion to minutes: 75.4 gives "00:75" and 100 gives "01:00". Halves round away from zero, so
// 1234.5 becomes 1235 and shows "12:35".
const PatternCase kPatterns[] = {
    {100, "01:00"},    {75.4f, "00:75"},  {9.5f, "00:10"},
    {59.25f, "00:59"}, {10000, "100:00"}, {1234.5f, "12:35"},
};
INSTANTIATE_TEST_SUITE_P(Pattern, ClockPatternTest, ::testing::ValuesIn(kPatterns));

struct TimeOutCase {
  const char* name;
  float time_left;
  float total_time;
  float dt;
  bool times_out;
  const char* shown;  // the text after the first frame
};

class ClockTimeOutTest : public TimeClockTest, public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(ClockTimeOutTest, RunsOutOnceIntoTheGameOverPath) {
  const TimeOutCase& c = GetParam();
  GameManager& manager = MakeGameManager();
  TimeClock& clock = MakeClock(c.time_left, c.total_time);
  engine.Frame(c.dt);
  // The text can show a negative time: 0.5 s less a 1 s frame is -0.5, which rounds to "-00:01",
  // although the stored time ends up at 0.
  EXPECT_EQ(text->text, c.shown);
  // Half a second on: any time-out has fired, and its panel is still 2 real seconds away.
  for (float t = c.dt; t < 0.5f; t += c.dt) engine.Frame(c.dt);
  EXPECT_EQ(clock.once, c.times_out);
  EXPECT_EQ(manager.levelEnded(), c.times_out);
  EXPECT_EQ(manager.gameplayCanvas->activeFlag(), !c.times_out) << "the HUD goes at once";
  EXPECT_FALSE(manager.gameOver->activeFlag()) << "the panel waits 2 real seconds";
  if (c.times_out) {
    EXPECT_EQ(clock.timeLeft, 0);
  }
  // Brings the total to at least 3 s, past the panel's 2 s wait and also past the moment of the
  // clock's reset.
  Run(2.5f);
  EXPECT_EQ(manager.gameOver->activeFlag(), c.times_out);
  if (c.times_out) {
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_EQ(clock.timeLeft, 0) << "a clock that ran out stays at 0";
  }
}

const TimeOutCase kTimeOuts[] = {
    {"HalfSecondLeftAndAOneSecondFrame", 0.5f, 0.5f, 1, true, "-00:01"},
    {"ACountLandingExactlyOnZero", 0.25f, 0.25f, 0.125f, true, "00:00"},
    {"ANegativeSceneValue", -1, 100, 0.125f, true, "untouched"},
    {"ATotalTimeOfZeroTurnsTheClockOff", 0, 0, 0.125f, false, "untouched"},
    {"PlentyLeft", 30, 30, 0.125f, false, "00:30"},
};
INSTANTIATE_TEST_SUITE_P(TimeOut, ClockTimeOutTest, ::testing::ValuesIn(kTimeOuts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeClockTest, StandsStillWhileTheLevelIsPausedOrTimeIsStopped) {
  GameManager& manager = MakeGameManager();
  // Equal values keep the reset out of the picture, since going back to 10 changes nothing while
  // the clock stands still.
  TimeClock& clock = MakeClock(10, 10);
  manager.paused = true;
  Run(1);
  EXPECT_EQ(clock.timeLeft, 10);
  EXPECT_EQ(text->text, "untouched");
  manager.paused = false;
  engine.set_timeScale(0);
  Run(1);
  EXPECT_EQ(clock.timeLeft, 10);
  engine.set_timeScale(1);
  Run(1);
  EXPECT_LT(clock.timeLeft, 10);
}

TEST_F(TimeClockTest, ResetsToTheTotalTimeOneScaledSecondAfterTheStart) {
  TimeClock& clock = MakeClock(5, 50);
  Run(0.5f);
  EXPECT_FLOAT_EQ(clock.timeLeft, 4.5f) << "counts from the scene value first";
  engine.set_timeScale(0);
  Run(3);
  EXPECT_FLOAT_EQ(clock.timeLeft, 4.5f) << "the reset waits scaled time";
  engine.set_timeScale(1);
  // Scaled time reaches 1 s halfway through this run, so the clock resets to 50 and then counts
  // off about half a second.
  Run(1);
  EXPECT_GT(clock.timeLeft, 49);
  EXPECT_LT(clock.timeLeft, 50);
}

TEST_F(TimeClockTest, AClockThatRanOutBeforeItsResetStaysAtZero) {
  GameManager& manager = MakeGameManager();
  // The time is gone after 0.25 s, well before the reset at 1 s, which must not bring the clock
  // back to 100.
  TimeClock& clock = MakeClock(0.25f, 100);
  Run(2);
  EXPECT_TRUE(clock.once);
  EXPECT_EQ(clock.timeLeft, 0);
  EXPECT_TRUE(manager.levelEnded());
}

TEST_F(TimeClockTest, RunsOutWithoutALevelManager) {
  TimeClock& clock = MakeClock(0.25f, 0.25f);
  Run(1);
  EXPECT_TRUE(clock.once);
  EXPECT_EQ(clock.timeLeft, 0);
}

}  // namespace
}  // namespace hg::test
