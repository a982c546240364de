/*
 * Checks the panel shown at the end of a level: the gems it credits, the gems added by player
 * contacts, the loot money doubled by a rewarded video, and the scene buttons that wait for that
 * video. A test seeds the prefs, enters the level, changes "Gold" to imitate loot, then activates
 * the panel and fires rewards or presses buttons. The order matters, because loot is the
 * difference from the "Gold" held on entering. The prefs store links all these steps, so most
 * results are read from it.
 */
#include <cstdint>
#include <limits>
#include <string>

#include "core/audio/sound_clip.h"
#include "core/audio/sound_source.h"
#include "core/physics/collider.h"
#include "core/ui/text.h"
#include "flow/level_complete_canvas.h"
#include "flow/level_loot_tally.h"
#include "tests/flow/rewards_fixture.h"

namespace hg::test {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

/// The level of the test content: the panel template placed as "Complete", its panel hidden.
class LevelCompleteTest : public RewardsTest {
 protected:
  // Balances meant as the level's starting state must be stored before this call; "Gold" changed
  // afterwards counts as loot.
  void EnterLevel() {
    Load("Level");
    engine.Frame(kDt);
  }
  // Takes the first child of "Complete", so the panel must stay first in the template. "Complete"
  // itself is left as it is; only this child is shown and hidden.
  SceneObject& PanelObject() {
    return engine.Find("Complete")->transform().children()[0]->sceneObject();
  }
  /// What the level completion does: show the panel.
  LevelCompleteCanvas& ShowPanel() {
    PanelObject().SetActive(true);
    return *PanelObject().Find<LevelCompleteCanvas>();
  }
  std::string CashText() { return engine.Find("Complete/Panel/Cash")->Find<Text>()->text; }
  std::string GemText() { return engine.Find("Complete/Panel/Gems")->Find<Text>()->text; }
  Collider& Toucher(const char* tag) {
    SceneObject& o = engine.CreateObject(std::string(tag) + "Body");
    o.set_tag(tag);
    return *o.Add<BoxCollider>();
  }
  /// Outlives every engine (the sources keep a plain pointer to their clip).
  static const SoundClip* Chime() {
    static const SoundClip* clip = new SoundClip("chime", 1);
    return clip;
  }
};

TEST_F(LevelCompleteTest, FirstShownItCreditsFiveGemsOnceAndLetsTimeRun) {
  prefs.SetInt("Gem", 3);
  prefs.SetInt("GemCount", 12);
  EnterLevel();
  // With time stopped, the later check for a scale of 1 proves that showing the panel sets it
  // running again.
  engine.set_timeScale(0);  // completed while paused
  Run(1);
  EXPECT_EQ(prefs.GetInt("Gem"), 3) << "nothing before the panel is shown";

  LevelCompleteCanvas& panel = ShowPanel();
  engine.Frame(kDt);
  EXPECT_EQ(prefs.GetInt("Gem"), 8);
  EXPECT_EQ(panel.gemCount(), 12);
  EXPECT_EQ(engine.time().timeScale, 1);

  PanelObject().SetActive(false);
  PanelObject().SetActive(true);
  Run(0.5f);
  EXPECT_EQ(prefs.GetInt("Gem"), 8) << "once per scene, not per showing";
  // A direct call still adds five, 8 to 13, so the once-per-scene limit does not sit inside
  // TotalCash.
  panel.TotalCash();
  EXPECT_EQ(prefs.GetInt("Gem"), 13);
}

TEST_F(LevelCompleteTest, EachPlayerContactAddsGemsStoresAndShowsTheCount) {
  prefs.SetInt("GemCount", 4);
  EnterLevel();
  LevelCompleteCanvas& panel = ShowPanel();
  // The clip has to be in place before the contact, or there would be no sound for the isPlaying
  // check to find.
  PanelObject().Find<SoundSource>()->clip = Chime();
  engine.Frame(kDt);
  Collider& player = Toucher("Player");
  Collider& enemy = Toucher("Enemy");

  // The enemy goes first, while the count is still 4 and the text empty. The two player contacts
  // then add five each: 4 + 5 + 5 = 14.
  panel.OnVolumeEnter(enemy);
  EXPECT_EQ(prefs.GetInt("GemCount"), 4) << "only the player counts";
  EXPECT_EQ(GemText(), "");
  panel.OnVolumeEnter(player);
  panel.OnVolumeEnter(player);
  EXPECT_EQ(prefs.GetInt("GemCount"), 14);
  EXPECT_EQ(GemText(), "Gem: 14");
  EXPECT_TRUE(PanelObject().Find<SoundSource>()->isPlaying()) << "its pick-up sound";

  panel.GemToAdd = kMax;
  panel.OnVolumeEnter(player);
  EXPECT_EQ(prefs.GetInt("GemCount"), kMax) << "saturates, never wraps";
}

TEST_F(LevelCompleteTest, AContactBeforeTheFirstFrameAddsToTheStoredCount) {
  prefs.SetInt("GemCount", 20);
  EnterLevel();
  LevelCompleteCanvas& panel = ShowPanel();
  // The contact comes before the panel has had a frame. A count not yet read from the store would
  // save 0 + 5 = 5 and lose the 20, and a late read or second add in the next frame would spoil
  // the 25.
  panel.OnVolumeEnter(Toucher("Player"));
  engine.Frame(kDt);
  EXPECT_EQ(prefs.GetInt("GemCount"), 25);
  EXPECT_EQ(panel.gemCount(), 25);
}

// --- Double cash: the loot money of this level, doubled per completed video ---

struct CashCase {
  const char* name;
  int32_t gold_at_start;
  int32_t loot;  // "Gold" gained in the level, by anyone
  // How many times the reward event fires; each firing doubles the sum reached so far.
  int doublings;
  int32_t shown_first;  // the panel's cash text when it appears
  int32_t sum_after;
  int32_t currency_after;  // from 1000
};

class DoubleCashTest : public LevelCompleteTest, public ::testing::WithParamInterface<CashCase> {};

TEST_P(DoubleCashTest, DoublesTheLevelsLootMoneyAndPaysItAsCoins) {
  const CashCase& c = GetParam();
  prefs.SetInt("Gold", c.gold_at_start);
  prefs.SetInt("Currency", 1000);
  EnterLevel();
  // The loot is written only after the level has noted its starting "Gold". The sum is formed in
  // 64 bits so that a row with large numbers can't overflow before the cast; the result itself
  // must fit in 32 bits.
  prefs.SetInt("Gold", static_cast<int32_t>(int64_t{c.gold_at_start} + c.loot));

  LevelCompleteCanvas& panel = ShowPanel();
  engine.Frame(kDt);
  EXPECT_EQ(CashText(), std::to_string(c.shown_first));
  // The event is fired directly, in place of a watched video. Each firing pays the whole doubled
  // sum, not just the increase: a loot of 30 becomes 60 and pays 60, then becomes 120 and pays
  // 120, which takes 1000 to 1180.
  for (int i = 0; i < c.doublings; ++i) AdsManager::RewardDoubleCash().Fire();
  EXPECT_EQ(panel.cashSum(), c.sum_after);
  EXPECT_EQ(CashText(), std::to_string(c.sum_after));
  EXPECT_EQ(prefs.GetInt("Currency"), c.currency_after);
}

// "Gold" falling from 100 to 60 is a gain of -40 and counts as 0, so doubling pays nothing. In the
// last row twice kMax / 2 + 10 is 19 above kMax, so both the sum and the coins stop at kMax.
INSTANTIATE_TEST_SUITE_P(Cases, DoubleCashTest,
                         ::testing::Values(CashCase{"fresh_panel", 0, 0, 1, 0, 0, 1000},
                                           CashCase{"fresh_panel_twice", 50, 0, 2, 0, 0, 1000},
                                           CashCase{"after_loot", 100, 30, 1, 30, 60, 1060},
                                           CashCase{"after_loot_twice", 100, 30, 2, 30, 120, 1180},
                                           CashCase{"loot_spent_below_the_start", 100, -40, 1, 0, 0,
                                                    1000},
                                           CashCase{"huge_loot_saturates", 0, kMax / 2 + 10, 1,
                                                    kMax / 2 + 10, kMax, kMax}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelCompleteTest, AHiddenPanelTakesNoRewardAndPaysAgainWhenShownAgain) {
  EnterLevel();
  prefs.SetInt("Gold", 25);
  LevelCompleteCanvas& panel = ShowPanel();
  engine.Frame(kDt);
  PanelObject().SetActive(false);
  // While hidden the panel must ignore the reward, yet keep its sum of 25. Shown again, it answers
  // the next firing at once, without a frame in between, and pays 50.
  AdsManager::RewardDoubleCash().Fire();
  EXPECT_EQ(panel.cashSum(), 25);
  EXPECT_EQ(prefs.GetInt("Currency"), 0);
  PanelObject().SetActive(true);
  AdsManager::RewardDoubleCash().Fire();
  EXPECT_EQ(panel.cashSum(), 50);
  EXPECT_EQ(prefs.GetInt("Currency"), 50);
}

TEST_F(LevelCompleteTest, WithoutATallyTheLevelsCashCountsAsZero) {
  EnterLevel();
  // The tally goes away with this object, so the static query has no live instance to ask and must
  // answer 0.
  engine.DestroyNow(*engine.Find("Complete"));
  EXPECT_EQ(LevelLootTally::live(), nullptr);
  EXPECT_EQ(LevelLootTally::GoldGainedThisLevel(), 0);
}

// --- The double-cash video and the move on ---

class PanelVideoTest : public LevelCompleteTest {
 protected:
  /// The ad manager of the first scene, carried into the level.
  void EnterLevelWithAds() {
    // Consent is stored before the first scene loads, so it is already there when the ad manager
    // starts.
    StoreConsent(true);
    Load("First");
    engine.Frame(kDt);
    EnterLevel();
  }
  /// Frames until the scene changes (at most `seconds`); the "Currency" seen in the last frame
  /// of the level.
  int32_t RunUntilSceneChange(float seconds) {
    const std::string scene = Scene();
    int32_t last = prefs.GetInt("Currency");
    for (int i = 0; i < static_cast<int>(seconds / kDt) && Scene() == scene; ++i) {
      // Read before the frame runs: a reward paid in the very frame that changes the scene is not
      // in `last`, so the caller can tell that the payment came in an earlier frame.
      last = prefs.GetInt("Currency");
      engine.Frame(kDt);
    }
    return last;
  }
};

TEST_F(PanelVideoTest, TheSceneButtonsWaitForTheVideoThenTheRewardIsPaidThenTheMove) {
  EnterLevelWithAds();
  prefs.SetInt("Gold", 40);
  LevelCompleteCanvas& panel = ShowPanel();
  engine.Frame(kDt);
  panel.On2xRewardedVideo();
  EXPECT_TRUE(AdsManager::RewardedVideoOnScreen()) << "the level completion waits on this";
  Run(1);
  // Pressed while the video is still showing, so the move has to be remembered and carried out
  // later. The loot of 40 doubles to 80, and that must be stored before the scene changes.
  panel.OnNextLevel();
  Run(3);
  EXPECT_EQ(Scene(), "Level") << "the move waits while the video is on screen";
  const int32_t currency_before_move = RunUntilSceneChange(3);
  EXPECT_EQ(Scene(), "LevelSelection");
  EXPECT_EQ(currency_before_move, 80) << "the reward came before the move";
  EXPECT_EQ(prefs.GetInt("Currency"), 80);
}

TEST_F(PanelVideoTest, WithNoVideoToShowTheButtonsMoveAtOnce) {
  // Set before the ad manager's scene loads. Without a video the error display comes up instead,
  // and it must not hold back the buttons: one frame is enough for the move.
  ConfigureAds(AdFillMode::NoFill);
  EnterLevelWithAds();
  LevelCompleteCanvas& panel = ShowPanel();
  engine.Frame(kDt);
  panel.On2xRewardedVideo();
  EXPECT_TRUE(Manager().errorShowing());
  panel.OnMainMenu();
  engine.Frame(kDt);
  EXPECT_EQ(Scene(), "MainMenu");
}

}  // namespace
}  // namespace hg::test
