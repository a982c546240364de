/*
 * Calls the kill counter directly and checks its text, its count and the level's end. The first
 * four calls advance the count and the text; the fifth goes to the level manager and leaves both
 * as they were. A manager, where a test needs one, is built before the counter.
 */
#include "story/task_counter.h"

#include "tests/story/story_fixture.h"

namespace hg::test {
namespace {

class TaskCounterTest : public StoryTest {
 protected:
  TaskCounter& MakeCounter() {
    text = &MakeText("Kills");
    return Build<TaskCounter>("Counter", [&](TaskCounter& c) { c.killCounter = text; });
  }
  Text* text = nullptr;
};

TEST_F(TaskCounterTest, FourKillsCountAndTheFifthCompletesTheLevel) {
  GameManager& manager = MakeGameManager();
  TaskCounter& counter = MakeCounter();
  Strings shown;
  for (int i = 0; i < 4; ++i) {
    counter.killCounterFun();
    shown.push_back(text->text);
  }
  EXPECT_EQ(shown, (Strings{"1/5", "2/5", "3/5", "4/5"}));
  EXPECT_FALSE(manager.levelEnded());
  counter.killCounterFun();
  EXPECT_TRUE(manager.levelEnded());
  EXPECT_TRUE(manager.gameComplete->activeFlag());
  // The count stops at 4, so "5/5" is never shown.
  EXPECT_EQ(text->text, "4/5") << "the completing kill changes nothing here";
  EXPECT_EQ(counter.count(), 4);
  counter.killCounterFun();  // completes again: the manager ignores a second end
  EXPECT_EQ(counter.count(), 4);
  EXPECT_TRUE(manager.gameComplete->activeFlag());
  EXPECT_FALSE(manager.gameOver->activeFlag());
}

TEST_F(TaskCounterTest, WithoutALevelManagerTheFifthKillDoesNothing) {
  TaskCounter& counter = MakeCounter();
  // Six calls go past the completing kill twice, so a repeated attempt without a manager must also
  // leave the count alone.
  for (int i = 0; i < 6; ++i) counter.killCounterFun();
  EXPECT_EQ(text->text, "4/5");
  EXPECT_EQ(counter.count(), 4);
}

}  // namespace
}  // namespace hg::test
