// The screens before a level: the main menu, the level selection with its unlock by videos,
// the mode buttons and the loading screen, and the small scene loaders.

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/reflect/type_registry.h"
#include "core/services/first_person_body.h"
#include "core/services/reward_events.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "flow/ads_manager.h"
#include "flow/level_selection.h"
#include "flow/loading_manager.h"
#include "flow/main_menu_manager.h"
#include "flow/mode_manager.h"
#include "flow/mode_setting.h"
#include "flow/scene_loaders.h"
#include "tests/flow/play_flow_fixture.h"

namespace hg::test::playflow {
namespace {

// ---------------------------------------------------------------- main menu

class MenusMainMenu : public PlayFlowTest {
 protected:
  // Make runs the creation hook before it returns, so the text is wired only afterwards. That is
  // soon enough, because the balance is first written in a frame. A check of creation alone needs
  // no Frames call after this.
  MainMenuManager& MakeMenu() {
    MainMenuManager& menu = Make<MainMenuManager>("Menu");
    menu.currency = &Make<Text>("Coins");
    return menu;
  }
};

// The menu keeps no copy of the balance: the test writes 5000 straight into the store and the next
// frame shows it. BonusReward sets the value and does not add to it, so 5000 becomes 1000, not
// 6000.
TEST_F(MenusMainMenu, ShowsTheBalanceEveryFrameAndTheBonusSetsItTo1000) {
  MainMenuManager& menu = MakeMenu();
  Frames(1);
  EXPECT_EQ(menu.currency->text, "0") << "a fresh device";
  prefs.SetInt("Currency", 5000);
  Frames(1);
  EXPECT_EQ(menu.currency->text, "5000");
  menu.BonusReward();
  Frames(1);
  EXPECT_EQ(prefs.GetInt("Currency"), 1000);
  EXPECT_EQ(menu.currency->text, "1000");
}

// Time scale, volume and sound pause are first put into the state a stopped level can leave
// behind. No frame runs before the checks, so the reset has to happen in the creation hook itself.
TEST_F(MenusMainMenu, CreationRunsTimeAndSoundAndTheFirstMenuStaysTheInstance) {
  engine.set_timeScale(0);
  Listener::set_volume(0);
  Listener::set_pause(true);
  MainMenuManager& first = MakeMenu();
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_EQ(Listener::volume(), 1);
  EXPECT_FALSE(Listener::pause());
  // A second menu in the same scene neither takes over Instance nor switches itself off.
  // GameManager differs here: its later copy disables and removes itself.
  MainMenuManager& second = MakeMenu();
  EXPECT_EQ(MainMenuManager::Instance.get(), &first);
  EXPECT_TRUE(second.enabled()) << "a second one stays";
  // Loading a scene destroys both menus, and Instance must then read as empty. If it went on
  // naming the dead menu, the next one made could not become the instance.
  Load("MainMenu");
  EXPECT_FALSE(MainMenuManager::Instance);
  MainMenuManager& next = MakeMenu();
  EXPECT_EQ(MainMenuManager::Instance.get(), &next);
}

// Each limit is bracketed by an eighth of a second. After the press the checks fall at 1.375 s and
// 1.625 s around the interstitial's 1.5 s, then at 2.875 s and 3.125 s around the load at 3 s.
TEST_F(MenusMainMenu, PlayShowsAnInterstitialAfterOneAndAHalfAndLoadsAfterThreeSeconds) {
  MainMenuManager& menu = MakeMenu();
  Frames(1);
  menu.OnPlayBtn();
  Run(1.375f);
  EXPECT_FALSE(ads.panel().visible());
  Run(0.25f);
  EXPECT_EQ(ads.panel().kind, AdPanelKind::Interstitial);
  EXPECT_EQ(ads.panel().advertiser, "DemoAds") << "the first network";
  Run(1.25f);
  EXPECT_EQ(Scene(), "Start");
  Run(0.25f);
  EXPECT_EQ(Scene(), "LevelSelection");
}

TEST_F(MenusMainMenu, NewGameLocksTheLevelsBeforeLoadingButNotForAnUnknownScene) {
  MainMenuManager& menu = MakeMenu();
  prefs.SetInt("LevelUnlocked", 4);
  // The scene name has to be checked before the progress is written. With the order turned round,
  // the stored 4 would already be 0 when the load is refused.
  menu.OnNewGameBtn("Nowhere");
  Frames(1);
  EXPECT_EQ(prefs.GetInt("LevelUnlocked"), 4) << "nothing lost on a name that cannot load";
  EXPECT_EQ(Scene(), "Start");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Scene 'Nowhere' is not in the build list"));
  menu.OnNewGameBtn("LevelSelection");
  // Read before the next frame on purpose: the progress is reset during the button call, while the
  // scene itself changes only in the frame that follows.
  EXPECT_EQ(prefs.GetInt("LevelUnlocked"), 0);
  Frames(1);
  EXPECT_EQ(Scene(), "LevelSelection");
}

TEST_F(MenusMainMenu, SceneButtonsModeIndexAndQuit) {
  MainMenuManager& menu = MakeMenu();
  menu.SelectMode(2);
  EXPECT_EQ(prefs.GetInt("SelectedModeIndex"), 2);
  // A path is treated like any other name missing from the build list, so the scene stays and
  // nothing is opened from it.
  menu.SelectScene("../MainMenu");
  Frames(1);
  EXPECT_EQ(Scene(), "Start") << "only names of the build list load";
  MakeMenu().SelectScene("MainMenu");
  Frames(1);
  EXPECT_EQ(Scene(), "MainMenu");
  // The load of MainMenu took the earlier menus with it, so the quit button needs a menu made in
  // the new scene.
  MakeMenu().OnCloseBtn();
  Frames(1);
  EXPECT_TRUE(engine.quitRequested());
}

// The same menu object is used before and after the ad manager exists, which shows that the
// manager is looked up at each press and not remembered from creation. Without one, the store page
// has no fallback, but the link to more games has.
TEST_F(MenusMainMenu, RateAndMoreGamesOpenTheirLinksThroughTheLinkService) {
  MainMenuManager& menu = MakeMenu();
  menu.OnRateUsBtn();
  EXPECT_TRUE(log.Has(LogLevel::Warning,
                      "MainMenuManager: no AdsManager: the game's store page is not known"));
  menu.OnMoreGamesBtn();
  EXPECT_TRUE(log.Has(LogLevel::Info, "Open link: " + links.settings().moreGames))
      << "the game's own link without an ad manager";

  AdsManager& ads_manager = Make<AdsManager>("Ads");
  ads_manager.set_enabled(false);  // only its fields are read
  ads_manager.bundleIdentifierAndroid = "com.example.test";
  ads_manager.moreGamesPlayAndroid = "https://example.org/more";
  menu.OnRateUsBtn();
  EXPECT_TRUE(log.Has(LogLevel::Info,
                      "Open link: " + links.settings().storePagePrefix + "com.example.test"));
  menu.OnMoreGamesBtn();
  EXPECT_TRUE(log.Has(LogLevel::Info, "Open link: https://example.org/more"));
  ads_manager.moreGamesPlayAndroid = "javascript:void(0)";
  // Clearing the log makes the size check below meaningful: exactly one entry, a warning, also
  // proves that no "Open link" line was written for the refused address.
  log.Clear();
  menu.OnMoreGamesBtn();
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Warning) << "only http and https open";
}

// ---------------------------------------------------------------- level selection

class MenusLevelSelection : public PlayFlowTest {
 protected:
  /// A selection with `panels` hidden level panels, each with a title (child 0) and a lock
  /// sign (child 1), a hidden play button, an unlock button and its counter text.
  LevelSelection& MakeSelection(int panels) {
    // The batch holds back the creation hooks until EndBatch, so the selection finds its panels,
    // buttons and text in place when its hooks run.
    engine.BeginBatch();
    LevelSelection& s = Make<LevelSelection>("Selection");
    for (int i = 0; i < panels; ++i) {
      SceneObject& panel = Hidden("Panel" + std::to_string(i));
      // The order of these two children matters, because Locked reads the lock sign as child 1.
      engine.CreateObject("Title", &panel);
      engine.CreateObject("Lock", &panel);
      s.levelNum.push_back(&panel);
    }
    s.playBtn = &Hidden("Play");
    s.unlockBtn = &Hidden("Unlock");
    s.unlockCounterTxt = &Make<Text>("Counter");
    engine.EndBatch();
    return s;
  }
  static bool Shown(const Ref<SceneObject>& o) { return o->activeFlag(); }
  /// Index of the one panel shown, or -1 when none or several are.
  static int ShownPanel(const LevelSelection& s) {
    int shown = -1;
    for (size_t i = 0; i < s.levelNum.size(); ++i) {
      if (!Shown(s.levelNum[i])) continue;
      // Two visible panels must count as a failure. Returning the first one found would hide a
      // panel that browsing forgot to switch off.
      if (shown >= 0) return -1;
      shown = static_cast<int>(i);
    }
    return shown;
  }
  // Reads the sign's own flag, which does not depend on its parent, so the lock state of panels
  // that are currently hidden can be checked too.
  static bool Locked(const LevelSelection& s, size_t panel) {
    return s.levelNum[panel]->transform().children()[1]->sceneObject().activeFlag();
  }
  // Raises the reward event directly, so a test can pay for a watched video without an ad being
  // requested, shown and closed.
  void Reward() { RewardEvents::Raise(RewardEvents::kUnlock); }
};

// The expected panel is the unlocked count held within 0 and panels - 1. With three panels, 1
// gives panel 1, 3 and 20 both give panel 2, and -4 gives panel 0.
struct FirstPanelCase {
  const char* name;
  int unlocked;  // "LevelUnlocked"; -100 leaves it absent
  int panels;
  int shown;
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const FirstPanelCase& c, std::ostream* os) {
  *os << c.name;
}

class MenusFirstPanel : public MenusLevelSelection,
                        public ::testing::WithParamInterface<FirstPanelCase> {};

TEST_P(MenusFirstPanel, ShowsThePanelOfTheUnlockedCountWithThePlayButton) {
  const FirstPanelCase& c = GetParam();
  if (c.unlocked != -100) prefs.SetInt("LevelUnlocked", c.unlocked);
  engine.set_timeScale(0);
  Listener::set_volume(0);
  LevelSelection& s = MakeSelection(c.panels);
  Frames(1);
  EXPECT_EQ(s.levelIndex, c.shown);
  EXPECT_EQ(ShownPanel(s), c.shown);
  // On the first frame the play button is shown whatever the panel's lock says. In the case
  // "Second", panel 1 is shown, still carries its lock sign, and has the play button. Browsing
  // applies a stricter rule.
  EXPECT_TRUE(Shown(s.playBtn));
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_EQ(Listener::volume(), 1);
  // Panels of levels already open (finished or unlocked) show no lock sign; the rest keep it.
  for (int i = 0; i < c.panels; ++i) {
    // A panel is open when its index is below the unlocked count. For a count of 1, panel 0 is
    // open while 1 and 2 stay locked; for 20 none is locked; for -4, and for the -100 that marks
    // an absent key, all are.
    EXPECT_EQ(Locked(s, static_cast<size_t>(i)), i >= c.unlocked) << "panel " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Unlocked, MenusFirstPanel,
                         ::testing::ValuesIn(std::vector<FirstPanelCase>{
                             {"FreshDevice", -100, 3, 0},
                             {"Second", 1, 3, 1},
                             {"Last", 2, 3, 2},
                             {"AllUnlocked", 3, 3, 2},
                             {"FarPastThePanels", 20, 3, 2},
                             {"DamagedNegative", -4, 3, 0},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// With a count of 2, play belongs to panels 0 and 1 only. The selection starts on panel 2, so the
// first step forward already wraps to 0, and the list covers one full round and one step more.
TEST_F(MenusLevelSelection, BrowsingWrapsAndShowsPlayOnUnlockedPanelsOnly) {
  prefs.SetInt("LevelUnlocked", 2);
  LevelSelection& s = MakeSelection(3);
  Frames(1);
  ASSERT_EQ(ShownPanel(s), 2);
  const std::vector<std::pair<int, bool>> forward = {{0, true}, {1, true}, {2, false}, {0, true}};
  for (const auto& [panel, play] : forward) {
    s.PositiveIndex();
    EXPECT_EQ(ShownPanel(s), panel);
    EXPECT_EQ(Shown(s.playBtn), play) << "panel " << panel;
    // The stored selection follows every step, including those onto locked panels where play is
    // hidden.
    EXPECT_EQ(prefs.GetInt("SelectedSceneIndex"), panel);
  }
  // The loop ended on panel 0, so this one step back crosses the start of the list.
  s.NegativeIndex();
  EXPECT_EQ(ShownPanel(s), 2) << "wraps from the first to the last";
  EXPECT_FALSE(Shown(s.playBtn));
}

// Panel 0 is shown with play when the screen opens, yet without it after a step away and back.
// Browsing compares the index with the unlocked count, which reads as 0 when nothing is stored.
TEST_F(MenusLevelSelection, FreshDeviceForwardThenBackHidesPlay) {
  LevelSelection& s = MakeSelection(3);
  Frames(1);
  s.PositiveIndex();
  s.NegativeIndex();
  EXPECT_EQ(ShownPanel(s), 0);
  EXPECT_FALSE(Shown(s.playBtn)) << "0 is not less than 0";
}

TEST_F(MenusLevelSelection, UnlockButtonOnlyOnTheNextLockedLevel) {
  prefs.SetInt("LevelUnlocked", 2);
  LevelSelection& s = MakeSelection(3);
  Frames(1);
  // The selection opens on panel 2, so reaching panel 0 takes one wrapping step. The unlock button
  // appears where the index equals the unlocked count: panels 0 and 1 are already open, and panel
  // 2 is next.
  for (int panel : {0, 1, 2}) {
    while (s.levelIndex != panel) s.PositiveIndex();
    s.ShowUnlockVideoBtn();
    EXPECT_EQ(Shown(s.unlockBtn), panel == 2) << "panel " << panel;
  }
  // No counter was stored beforehand; asking for the unlock button is what starts the count at 5.
  EXPECT_EQ(prefs.GetInt("PlayerUnlockCounter"), 5);
  EXPECT_EQ(s.unlockCounterTxt->text, "5");
}

TEST_F(MenusLevelSelection, FiveWatchedVideosUnlockTheNextLevel) {
  prefs.SetInt("LevelUnlocked", 1);
  LevelSelection& s = MakeSelection(3);
  Frames(1);
  ASSERT_EQ(s.levelIndex, 1) << "the next locked level";
  s.ShowUnlockVideoBtn();
  ASSERT_TRUE(Shown(s.unlockBtn));
  // ShowUnlockVideoBtn started the counter at 5, so four rewards leave 4, 3, 2 and 1 with the
  // level still locked. The fifth, below, brings it to 0 and raises the unlocked count from 1 to
  // 2.
  for (const char* left : {"4", "3", "2", "1"}) {
    Reward();
    EXPECT_EQ(s.unlockCounterTxt->text, left);
    EXPECT_EQ(prefs.GetInt("PlayerUnlockCounter"), std::stoi(left));
    EXPECT_EQ(prefs.GetInt("LevelUnlocked"), 1);
  }
  Reward();
  EXPECT_EQ(prefs.GetInt("LevelUnlocked"), 2);
  EXPECT_EQ(prefs.GetInt("PlayerUnlockCounter"), 0);
  EXPECT_EQ(prefs.GetInt("SelectedSceneIndex"), 1);
  EXPECT_FALSE(Locked(s, 1));
  EXPECT_TRUE(Locked(s, 2));
  EXPECT_FALSE(Shown(s.unlockBtn));
  EXPECT_TRUE(Shown(s.playBtn));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Unlock less then 11"));
  // A counter of 0 means no count is running, so the request begins a new one instead of leaving
  // an unlock that costs no videos.
  s.ShowUnlockVideoBtn();
  EXPECT_EQ(prefs.GetInt("PlayerUnlockCounter"), 5) << "the next unlock starts again at 5";
}

TEST_F(MenusLevelSelection, AtTwentyTheUnlockPathStillOpensThePanelButCountsNoFurther) {
  prefs.SetInt("LevelUnlocked", 20);
  // One reward is enough to finish a count of 1, which takes the code straight to its unlock step.
  prefs.SetInt("PlayerUnlockCounter", 1);
  LevelSelection& s = MakeSelection(3);
  Frames(1);
  // The first frame showed the play button. Hiding it here makes the last check prove that the
  // reward brought it back.
  s.playBtn->SetActive(false);
  Reward();
  EXPECT_EQ(prefs.GetInt("LevelUnlocked"), 20);
  EXPECT_FALSE(Locked(s, 2));
  EXPECT_TRUE(Shown(s.playBtn));
}

TEST_F(MenusLevelSelection, ADamagedNegativeCounterStartsAgainAtFive) {
  // A value below 0 has to be handled like 0. Counting down from -3 would move away from 0 and the
  // unlock would never be reached.
  prefs.SetInt("PlayerUnlockCounter", -3);
  LevelSelection& s = MakeSelection(2);
  Frames(1);
  s.ShowUnlockVideoBtn();
  EXPECT_EQ(prefs.GetInt("PlayerUnlockCounter"), 5);
}

TEST_F(MenusLevelSelection, ListensWhileEnabledSoHiddenAndShownAgainItStillPays) {
  LevelSelection& s = MakeSelection(2);
  Frames(1);
  s.ShowUnlockVideoBtn();
  s.set_enabled(false);
  Reward();
  EXPECT_EQ(prefs.GetInt("PlayerUnlockCounter"), 5) << "no reward while disabled";
  s.set_enabled(true);
  Reward();
  EXPECT_EQ(prefs.GetInt("PlayerUnlockCounter"), 4);
  // Two listeners here would mean that enabling joined again without disabling having left, and
  // one watched video would then count twice.
  EXPECT_EQ(RewardEvents::RewardUnlock().count(), 1u) << "joined once";
  Load("MainMenu");
  EXPECT_EQ(RewardEvents::RewardUnlock().count(), 0u) << "left with its scene";
}

TEST_F(MenusLevelSelection, PlayGoesToTheLoadingScreenAndBackToTheMenu) {
  MakeSelection(1).SelectScene();
  Frames(1);
  EXPECT_EQ(Scene(), "LoadingScreen");
  // The first selection went away with its scene, so the way back is pressed on a new one made in
  // the loading screen.
  MakeSelection(1).OnBackBtn();
  Frames(1);
  EXPECT_EQ(Scene(), "MainMenu");
}

// There is no panel to step to or to unlock. Both calls have to return quietly, and the only trace
// is the error in the log.
TEST_F(MenusLevelSelection, WithoutPanelsItSaysSoAndBrowsingDoesNothing) {
  LevelSelection& s = MakeSelection(0);
  Frames(1);
  s.PositiveIndex();
  s.GetRewardUnlock();
  EXPECT_TRUE(log.Has(LogLevel::Error, "LevelSelection: no level panels are set"));
}

// ---------------------------------------------------------------- modes and loading

struct ModeRoadCase {
  const char* name;
  void (*choose)(ModeManager&);  // nullptr: the level selection's play button
  int mode;
  const char* level;
};

void PrintTo(const ModeRoadCase& c, std::ostream* os) {
  *os << c.name;
}

class MenusModeRoad : public PlayFlowTest, public ::testing::WithParamInterface<ModeRoadCase> {
 protected:
  // The text and the bar are attached after creation. A test that must act before the creation
  // hook, such as one that adds an enable listener, wraps this call in a batch.
  LoadingManager& MakeLoadingScreen() {
    LoadingManager& l = Make<LoadingManager>("Loading");
    l.loadingText = &Make<Text>("Percent");
    l.filler = &Make<Image>("Bar");
    return l;
  }
};

// The loading screen's percent texts, in order, without repeats.
std::vector<std::string> Distinct(const std::vector<std::string>& seen) {
  std::vector<std::string> out;
  for (const std::string& s : seen) {
    // Only neighbouring repeats are dropped. The sequence "", "", "0%", "0%", "90%" becomes "",
    // "0%", "90%", while a text that returned later would be kept.
    if (out.empty() || out.back() != s) out.push_back(s);
  }
  return out;
}

TEST_P(MenusModeRoad, TheModeButtonStoresTheModeAndTheLoadingScreenLoadsItsLevel) {
  const ModeRoadCase& c = GetParam();
  Load("LevelSelection");
  ModeManager& modes = Make<ModeManager>("Modes");
  // A mode left from an earlier visit is stored so that the check for 0 shows the mode manager
  // clearing it, not merely an absent key.
  prefs.SetInt("Mode", 2);
  Frames(1);
  EXPECT_EQ(prefs.GetInt("Mode"), 0) << "no mode before a button";
  if (c.choose != nullptr) {
    c.choose(modes);
  } else {
    // The play button does not touch the mode, so it stays at the 0 written when the screen
    // opened, and the loading screen then picks the Easy level.
    Make<LevelSelection>("Selection").SelectScene();
  }
  EXPECT_EQ(prefs.GetInt("Mode"), c.mode);
  Frames(1);
  ASSERT_EQ(Scene(), "LoadingScreen");

  LoadingManager& loading = MakeLoadingScreen();
  // The listener must be added before the first frame, since that is when the start event fires
  // and the level to load is chosen from the stored mode.
  loading.OnstartEvent.AddListener([&] { loading.OnLoadEnvScene(); });
  Frames(1);
  EXPECT_EQ(loading.sceneToLoad(), c.level);
  Run(5.875f);
  EXPECT_EQ(loading.loadingText->text, "") << "nothing loads during the 6 seconds";
  std::vector<std::string> texts;
  // The bound of 60 frames turns a load that never finishes into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 60 && Scene() == "LoadingScreen"; ++i) {
    // The text is read before the frame is run. The last frame replaces the scene, and the loading
    // manager with its text is gone after that.
    texts.push_back(loading.loadingText->text);
    Frames(1);
  }
  EXPECT_EQ(Scene(), c.level);
  texts = Distinct(texts);
  // At least three different texts are needed: the empty one from before the load, "0%", and a
  // later one. That is why "0%" is expected at index 1. The scene changes while the text still
  // reads "90%".
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[1], "0%");
  EXPECT_EQ(texts.back(), "90%");
  for (const std::string& t : texts) EXPECT_EQ(t.find('.'), std::string::npos) << t;
}

// Ghost and Difficult store different modes but share one level scene, so the mode number is what
// tells them apart inside it. Mode 0 falls back to the Easy scene.
INSTANTIATE_TEST_SUITE_P(
    Modes, MenusModeRoad,
    ::testing::ValuesIn(std::vector<ModeRoadCase>{
        {"Easy", [](ModeManager& m) { m.OnEasyMode(); }, 1, "GamePlayScn_1_Easy"},
        {"Difficult", [](ModeManager& m) { m.OnDifficultMode(); }, 2, "GamePlayScn_1_Difficult"},
        {"Ghost", [](ModeManager& m) { m.OnGhostMode(); }, 3, "GamePlayScn_1_Difficult"},
        {"PlayWithoutAMode", nullptr, 0, "GamePlayScn_1_Easy"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The parameterised fixture is used only for MakeLoadingScreen. A plain TEST_F has no parameter,
// so GetParam must not be called here.
TEST_F(MenusModeRoad, AnUnknownSceneIsRefusedAtOnceAndTheLoadingScreenStays) {
  Load("LoadingScreen");
  LoadingManager& loading = MakeLoadingScreen();
  loading.OnSelectSceneToLoad("Nowhere");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Scene 'Nowhere' is not in the build list"));
  // Eight seconds outlast the 6 second wait before a normal load, so the scene staying put shows a
  // refusal and not just a delay.
  Run(8);
  EXPECT_EQ(Scene(), "LoadingScreen");
}

TEST_F(MenusModeRoad, TheEnableEventRunsEachTimeAndTheInterstitialIsRequested) {
  int enabled = 0;
  // The batch lets the listener join before the first enable. EndBatch then gives the first event
  // and switching the component back on gives the second; without the batch only one would be
  // counted.
  engine.BeginBatch();
  LoadingManager& loading = MakeLoadingScreen();
  loading.OnEnableEvent.AddListener([&] { ++enabled; });
  engine.EndBatch();
  loading.set_enabled(false);
  loading.set_enabled(true);
  EXPECT_EQ(enabled, 2);
  loading.ShowInterstitialAd();
  Frames(2);
  EXPECT_EQ(ads.panel().kind, AdPanelKind::Interstitial);
}

struct GhostCase {
  const char* name;
  int mode;
  bool invulnerable;
};

void PrintTo(const GhostCase& c, std::ostream* os) {
  *os << c.name;
}

class MenusGhost : public PlayFlowTest, public ::testing::WithParamInterface<GhostCase> {};

TEST_P(MenusGhost, OnlyTheGhostModeMakesThePlayerInvulnerable) {
  prefs.SetInt("Mode", GetParam().mode);
  SceneObject& player = engine.CreateObject("Player");
  // Both components are added before either hook runs. No frame follows, so the mode has to be
  // applied during creation.
  engine.BeginBatch();
  FirstPersonBody& body = *player.Add<FirstPersonBody>();
  player.Add<ModeSetting>();
  engine.EndBatch();
  EXPECT_EQ(body.invulnerable, GetParam().invulnerable);
}

INSTANTIATE_TEST_SUITE_P(Modes, MenusGhost,
                         ::testing::ValuesIn(std::vector<GhostCase>{
                             {"None", 0, false},
                             {"Easy", 1, false},
                             {"Difficult", 2, false},
                             {"Ghost", 3, true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- scene loaders

TEST_F(PlayFlowTest, MySceneManagerLoadsItsSceneNowOrAfterItsDelay) {
  // The two runs bracket the delay of 1 second: nothing at 0.875 s, loaded at 1.125 s.
  MySceneManager& loader = Make<MySceneManager>("Loader");
  loader.scenToLoad = "MainMenu";
  loader.LoadScenAfter(1);
  Run(0.875f);
  EXPECT_EQ(Scene(), "Start");
  Run(0.25f);
  EXPECT_EQ(Scene(), "MainMenu");
  MySceneManager& bad = Make<MySceneManager>("Loader");
  bad.scenToLoad = "Nowhere";
  bad.OnSelectSceneToLoad();
  Frames(1);
  EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(PlayFlowTest, SwitchsceneLoadsOnlyScenesOfTheBuildList) {
  switchscene& s = Make<switchscene>("Switch");
  s.selectScn("/etc/passwd");
  Frames(1);
  EXPECT_EQ(Scene(), "Start");
  Make<switchscene>("Switch").selectScn("Circulet");
  Frames(1);
  EXPECT_EQ(Scene(), "Circulet");
}

// Every operation and field of the flow that loads a scene by name is marked, so that the
// content check refuses a misspelt scene in scene data instead of the game at run time.
TEST_F(PlayFlowTest, EveryWayToLoadASceneByNameIsMarkedForTheContentCheck) {
  const TypeRegistry& r = TypeRegistry::Global();
  // The lists are kept by hand. An operation or field that loads a scene by name and is missing
  // here goes unchecked, so a new one has to be added. The spellings are the registered ones and
  // must match exactly.
  const std::pair<const char*, const char*> ops[] = {
      {"GameManager", "OnSelectSceneToLoad"}, {"LoadingManager", "OnSelectSceneToLoad"},
      {"MainMenuManager", "OnNewGameBtn"},    {"MainMenuManager", "SelectScene"},
      {"LevelFailCanvas", "LoadNextScn"},     {"switchscene", "selectScn"},
      {"AvatarSelection", "SelectScene"}};
  for (const auto& [kind, op] : ops) {
    const ComponentKind* k = r.FindKind(kind);
    ASSERT_NE(k, nullptr) << kind;
    // The lookup takes the argument type as well as the name, so an operation registered under
    // this name without a string argument does not satisfy it.
    const OpInfo* info = k->FindOp(op, ArgType::String);
    ASSERT_NE(info, nullptr) << kind << "." << op;
    EXPECT_TRUE(info->scene_name_arg) << kind << "." << op;
  }
  const std::pair<const char*, const char*> fields[] = {{"AdsManager", "nextScntoLoad"},
                                                        {"MySceneManager", "scenToLoad"}};
  for (const auto& [kind, field] : fields) {
    const ComponentKind* k = r.FindKind(kind);
    ASSERT_NE(k, nullptr) << kind;
    const FieldInfo* info = k->FindField(field, nullptr);
    ASSERT_NE(info, nullptr) << kind << "." << field;
    EXPECT_TRUE(info->scene_name) << kind << "." << field;
  }
}

}  // namespace
}  // namespace hg::test::playflow
