/*
 * Exercises the hint list and the hint shop, first through their own methods and raised rewards,
 * then through videos played by an ad service. HintCanvas reveals entries when it is opened, when
 * an unlock reward arrives and when a ColorChange reports its task; HintScreen spends and earns
 * the Currency value in prefs. Both listen to RewardEvents, the list only while enabled and the
 * screen from its first frame until it is destroyed, so the tests raise rewards at chosen points
 * of those lifetimes.
 */
#include <climits>
#include <cmath>
#include <sstream>

#include "core/prefs/prefs_store.h"
#include "core/services/ad_service.h"
#include "core/services/scoped_global.h"
#include "flow/ads_manager.h"
#include "story/color_change.h"
#include "story/hint_canvas.h"
#include "story/hint_screen.h"
#include "tests/story/story_fixture.h"

namespace hg::test {
namespace {

/// A closed hint list: "Hints" (inactive) holds the HintCanvas and a panel "Entries" whose
/// children are the entries, each with a switched-off text element and a ColorChange.
class HintCanvasTest : public StoryTest {
 protected:
  // The root is inactive while the list is added and wired, because opening it reveals the first
  // hint and needs the fields set. The panel's own flag is off too, so that the first opening has
  // to turn it on.
  HintCanvas& MakeList(int total_task, int entries) {
    status = &MakeText("Status");
    button = &MakeObject("HintButton");
    SceneObject& root = MakeObject("Hints", false);
    panel = &engine.CreateObject("Entries", &root);
    panel->SetActive(false);
    HintCanvas& list = *root.Add<HintCanvas>();
    list.TaskStatusText = status;
    list.hintText = panel;
    list.hintBtn = button;
    list.totalTask = total_task;
    for (int i = 0; i < entries; ++i) {
      SceneObject& entry = engine.CreateObject("Entry" + std::to_string(i), panel);
      Text& text = *entry.Add<Text>();
      text.set_enabled(false);
      text.color = Rgba::white();
      entry.Add<ColorChange>();
      // Entries are listed in the order they are created under the panel, so an index in this list
      // equals the entry's place among its siblings, which ColorChange reports as its task number.
      list.hintTextString.push_back(&entry);
    }
    return list;
  }

  /// "1" for each entry whose text shows, "0" for each hidden one.
  std::string Visible(const HintCanvas& list) const {
    std::string out;
    for (const Ref<SceneObject>& entry : list.hintTextString) {
      // Reads the text component's own flag, which does not depend on the parents, so a closed
      // list still reports what it had revealed.
      out += entry->Find<Text>()->enabled() ? '1' : '0';
    }
    return out;
  }

  /// Runs the actions: "open" and "close" switch the list object, "video" completes an unlock
  /// video, "taskN" completes task N through the entry's ColorChange (or the list, for an N
  /// with no entry). A frame runs after each.
  void Play(HintCanvas& list, const std::string& actions) {
    std::istringstream in(actions);
    std::string action;
    while (in >> action) {
      if (action == "open") {
        list.sceneObject().SetActive(true);
      } else if (action == "close") {
        list.sceneObject().SetActive(false);
      } else if (action == "video") {
        RewardEvents::Raise(RewardEvents::kUnlock);
      } else if (action.rfind("task", 0) == 0) {
        // The number follows the four letters of "task". With three entries, task5 has no
        // ColorChange to go through and is handed to the list directly.
        const int n = std::stoi(action.substr(4));
        if (n < static_cast<int>(list.hintTextString.size())) {
          list.hintTextString[static_cast<size_t>(n)]->Find<ColorChange>()->ChangeMyColor();
        } else {
          list.TaskedCompleted(n);
        }
      }
      engine.Frame(kDt);
    }
  }

  // Null until MakeList has run, so a test calls that before it reads them.
  Text* status = nullptr;
  SceneObject* button = nullptr;
  SceneObject* panel = nullptr;
};

struct HintCase {
  const char* name;
  int total_task;
  int entries;
  const char* actions;
  const char* status;
  const char* visible;
  bool button_shown;
};

class HintSequenceTest : public HintCanvasTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintSequenceTest, RevealsPerOpeningPerVideoAndPerTask) {
  const HintCase& c = GetParam();
  HintCanvas& list = MakeList(c.total_task, c.entries);
  Play(list, c.actions);
  EXPECT_EQ(status->text, c.status);
  EXPECT_EQ(Visible(list), c.visible);
  EXPECT_EQ(button->activeFlag(), c.button_shown);
  EXPECT_TRUE(panel->activeFlag()) << "the first opening shows the panel";
}

// A task moves the position to its number plus one. So task2 gives 3/3 although two entries show,
// and task5 moves past the end: the next video reveals nothing and the status stays 1/3. After
// task1 the position is 2, and the video shows the entry at index 2. The button goes when an
// opening or a video reaches the last hint, but stays when task2 does.
const HintCase kHintCases[] = {
    {"FirstOpening", 3, 3, "open", "Hint: 1/3", "100", true},
    {"TwoVideosRevealTheRest", 3, 3, "open video video", "Hint: 3/3", "111", false},
    {"AVideoAfterTheLastHintRevealsNothing", 3, 3, "open video video video", "Hint: 3/3", "111",
     false},
    {"AClosedListIgnoresVideos", 3, 3, "open close video", "Hint: 1/3", "100", true},
    {"EachOpeningRevealsOneMore", 3, 3, "open close open", "Hint: 2/3", "110", true},
    {"ReopeningAfterTheLastHintChangesNothing", 2, 2, "open close open close open", "Hint: 2/2",
     "11", false},
    {"ATaskShowsItsEntryButLeavesTheButton", 3, 3, "open task2", "Hint: 3/3", "101", true},
    {"TheHintAfterATaskIsTheNextEntry", 3, 3, "open task0 video", "Hint: 2/3", "110", true},
    {"AVideoAfterTheSecondTaskRevealsTheLast", 3, 3, "open task1 video", "Hint: 3/3", "111", false},
    {"ATaskBeyondTheListStopsFurtherHints", 3, 3, "open task5 video", "Hint: 1/3", "100", true},
    {"AnEmptyList", 0, 0, "open video", "Hint: 0/0", "", true},
};
// GoogleTest makes the name part of the test's name, so the names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Hints, HintSequenceTest, ::testing::ValuesIn(kHintCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintCanvasTest, EveryRevealAttemptLogsAndTheListenerLivesOnlyWhileEnabled) {
  HintCanvas& list = MakeList(3, 3);
  Play(list, "open video close video video open");
  // The three attempts are the two openings and the video raised while open; the two raised while
  // closed reach no listener. The listener count of 1 shows that reopening does not add a second
  // one.
  EXPECT_EQ(log.Count("Show Hint calling"), 3);
  EXPECT_EQ(RewardEvents::RewardUnlock().count(), 1u);
  Play(list, "close");
  EXPECT_EQ(RewardEvents::RewardUnlock().count(), 0u);
}

TEST_F(HintCanvasTest, ATaskEntryReportsItsPlaceAmongItsSiblingsAndTurnsYellow) {
  HintCanvas& list = MakeList(3, 3);
  Play(list, "open");
  ColorChange& third = *list.hintTextString[2]->Find<ColorChange>();
  EXPECT_EQ(third.taskNum, 2);
  EXPECT_EQ(third.recordedColor(), Rgba::white());
  // The opening left currentHint at 1; completing the task numbered 2 sets it to 2 + 1 = 3 and
  // rewrites the status.
  third.ChangeMyColor();
  EXPECT_EQ(status->text, "Hint: 3/3");
  EXPECT_EQ(list.currentHint, 3);
  EXPECT_EQ(list.hintTextString[2]->Find<Text>()->color, ColorChange::kDoneColor);
  const Rgba yellow = ColorChange::kDoneColor;
  // The channels are fractions of 1, so they are scaled to 0..255 and rounded, which absorbs float
  // error: a green near 0.9216 gives 235.
  EXPECT_EQ(std::lround(yellow.r * 255), 255);
  EXPECT_EQ(std::lround(yellow.g * 255), 235);
  EXPECT_EQ(std::lround(yellow.b * 255), 4);
  EXPECT_EQ(yellow.a, 1);
}

TEST_F(HintCanvasTest, AnEntryWithNoListAboveItKeepsItsColour) {
  SceneObject& entry = MakeObject("Loose");
  Text& text = *entry.Add<Text>();
  ColorChange& change = *entry.Add<ColorChange>();
  engine.Frame(kDt);
  const Rgba before = text.color;
  change.ChangeMyColor();
  EXPECT_EQ(text.color, before);
}

class HintScreenTest : public StoryTest {
 protected:
  HintScreen& MakeScreen() {
    out_of_cash = &MakeObject("OutOfCash", false);
    coins = &MakeText("Coins");
    return Build<HintScreen>("HintScreen", [&](HintScreen& s) {
      s.outOfCash = out_of_cash;
      s.currency = coins;
    });
  }
  SceneObject* out_of_cash = nullptr;
  Text* coins = nullptr;
};

struct PriceCase {
  int balance;
  int after;
  bool out_of_cash;
};

class HintPriceTest : public HintScreenTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(HintPriceTest, AHintCostsAHundredCoinsOrShowsOutOfCash) {
  prefs.SetInt("Currency", GetParam().balance);
  HintScreen& screen = MakeScreen();
  screen.WantHint();
  EXPECT_EQ(prefs.GetInt("Currency"), GetParam().after);
  EXPECT_EQ(out_of_cash->activeFlag(), GetParam().out_of_cash);
}

// 100 is the exact price and is accepted, leaving 0; 99 is one short, so the balance stays and the
// object shows. 250 pays for one hint per call, and a negative balance is refused unchanged.
const PriceCase kPrices[] = {
    {100, 0, false}, {99, 99, true}, {250, 150, false}, {0, 0, true}, {-5, -5, true},
};
INSTANTIATE_TEST_SUITE_P(Prices, HintPriceTest, ::testing::ValuesIn(kPrices));

TEST_F(HintScreenTest, ShowsTheBalanceAsAPlainIntegerEveryFrame) {
  prefs.SetInt("Currency", 1234567);
  MakeScreen();
  engine.Frame(kDt);
  EXPECT_EQ(coins->text, "1234567");
  // The balance changes in prefs without the screen being told, so the text is right only if each
  // frame reads it afresh.
  prefs.SetInt("Currency", -40);
  engine.Frame(kDt);
  EXPECT_EQ(coins->text, "-40");
}

TEST_F(HintScreenTest, EveryCompletedCoinVideoPaysTenUntilTheScreenIsDestroyed) {
  HintScreen& screen = MakeScreen();
  RewardEvents::Raise(RewardEvents::kCoins);
  EXPECT_EQ(prefs.GetInt("Currency"), 0) << "joins before its first frame";
  engine.Frame(kDt);
  RewardEvents::Raise(RewardEvents::kCoins);
  RewardEvents::Raise(RewardEvents::kUnlock);
  EXPECT_EQ(prefs.GetInt("Currency"), 10);
  // Disabling does not drop the listener, but destroying the object does. The balance goes from 0
  // to 10 to 20 and then stays.
  screen.set_enabled(false);
  RewardEvents::Raise(RewardEvents::kCoins);
  EXPECT_EQ(prefs.GetInt("Currency"), 20) << "a hidden screen still pays";
  engine.Destroy(screen.sceneObject());
  engine.Frame(kDt);
  RewardEvents::Raise(RewardEvents::kCoins);
  EXPECT_EQ(prefs.GetInt("Currency"), 20);
  EXPECT_EQ(RewardEvents::RewardCoins().count(), 0u);
}

TEST_F(HintScreenTest, TheCoinRewardSaturatesAtTheTopOfTheRange) {
  // Five below the maximum, so adding the full ten would overflow; the balance has to stop at
  // INT32_MAX and not wrap to a negative one.
  prefs.SetInt("Currency", INT32_MAX - 5);
  MakeScreen();
  engine.Frame(kDt);
  RewardEvents::Raise(RewardEvents::kCoins);
  EXPECT_EQ(prefs.GetInt("Currency"), INT32_MAX);
}

/// Both screens ask the live ad manager for their videos; the demo ad service plays each for one
/// real second.
class HintVideoTest : public HintCanvasTest {
 protected:
  // ads and scoped_ads are members, built before this body runs, so the service exists by the time
  // AdsManager is added.
  HintVideoTest() {
    AdServiceSettings settings;
    settings.rewardedVideoSeconds = 1;
    ads.Configure(settings);
    ads.SetUserConsent(true);  // no consent dialog
    engine.CreateObject("Ads").Add<AdsManager>();
  }
  AdService ads;
  ScopedGlobal<AdService> scoped_ads{ads};
};

TEST_F(HintVideoTest, AWatchedVideoRevealsAHintOrPaysTenCoinsAndAnUnwatchedOneNothing) {
  HintCanvas& list = MakeList(3, 3);
  Play(list, "open");
  HintScreen& screen = *engine.CreateObject("Shop").Add<HintScreen>();
  engine.Frame(kDt);

  list.WatchVideoForHint();
  // The list and the shop are both listening here, and the reward type of the requested video
  // decides which of them responds.
  EXPECT_EQ(AdsManager::instance->lastRewardType(), RewardEvents::kUnlock);
  // Half a second longer than the video, which leaves room for it to finish and raise its reward.
  Run(1.5f);
  EXPECT_EQ(status->text, "Hint: 2/3");
  EXPECT_EQ(prefs.GetInt("Currency"), 0) << "an unlock video pays no coins";

  screen.WatchRewardedVideo10Cash();
  EXPECT_EQ(AdsManager::instance->lastRewardType(), RewardEvents::kCoins);
  Run(1.5f);
  EXPECT_EQ(prefs.GetInt("Currency"), 10);
  EXPECT_EQ(status->text, "Hint: 2/3") << "a coin video reveals nothing";

  // Closed while its video plays: the list reveals nothing when it completes.
  list.WatchVideoForHint();
  Play(list, "close");
  Run(1.5f);
  Play(list, "open");
  EXPECT_EQ(status->text, "Hint: 3/3") << "only the reopening revealed one";

  // In this mode the request ends without a reward, so the balance keeps the 10 from the earlier
  // coin video.
  ads.set_mode(AdFillMode::Skip);
  screen.WatchRewardedVideo10Cash();
  Run(1.5f);
  EXPECT_EQ(prefs.GetInt("Currency"), 10) << "a video closed early pays nothing";
}

}  // namespace
}  // namespace hg::test
