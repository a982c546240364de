// The level in play: start, pause and resume, completion and game over with their timings and
// interstitials, one end per level, the completion triggers, mode contents and progress bar.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/content/scenes.h"
#include "core/physics/collider.h"
#include "core/physics/rigid_body.h"
#include "core/services/first_person_body.h"
#include "core/services/reward_events.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "flow/ads_manager.h"
#include "flow/game_manager.h"
#include "flow/game_play_canvas.h"
#include "flow/level_complete_trigger.h"
#include "flow/level_fail_canvas.h"
#include "flow/level_manager.h"
#include "flow/progress_tracker.h"
#include "tests/flow/play_flow_fixture.h"

namespace hg::test::playflow {
namespace {

// Base for the tests of a running level. MakeLevel builds the objects and the helpers below read
// the ad panel and the log, so a test mostly calls one manager operation, lets time pass and looks
// at flags.
class PlayControlTest : public PlayFlowTest {
 protected:
  /// A level as a scene load makes it: the HUD shown, the three panels hidden, and a manager
  /// wired to them whose fields are set before its creation hook runs.
  GameManager& MakeLevel(const std::function<void(GameManager&)>& configure = {}) {
    engine.BeginBatch();
    hud = &engine.CreateObject("HUD");
    complete = &Hidden("Complete");
    over = &Hidden("GameOver");
    pause = &Hidden("Pause");
    GameManager& m = Make<GameManager>("Manager");
    m.gameplayCanvas = hud;
    m.gameComplete = complete;
    m.gameOver = over;
    m.gamePause = pause;
    m.levelPref = "LevelUnlocked";
    // Runs after the default wiring and before the creation hook. A test can therefore override
    // any default, as the one with an empty progress key does, or add a listener that must hear
    // the first event.
    if (configure) configure(m);
    engine.EndBatch();
    return m;
  }

  bool AdOnScreen() const { return ads.panel().kind == AdPanelKind::Interstitial; }
  // Counts closings since the log was last cleared, so it also catches an interstitial that came
  // and went between two checks.
  int ClosedAds() const { return log.Count(kInterstitialClosedLog); }

  // Plain pointers into the scene that the last MakeLevel built. They are null before it and must
  // not be used once another scene has loaded, so tests read the panels before the move.
  SceneObject* hud = nullptr;
  SceneObject* complete = nullptr;
  SceneObject* over = nullptr;
  SceneObject* pause = nullptr;
};

// ---------------------------------------------------------------- start

struct StartCase {
  const char* name;
  // When false, the "Help" key is left absent and help_before is not used.
  bool help_stored;
  int help_before;
  int help_after;
};
void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

class PlayControlStart : public PlayControlTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PlayControlStart, TimeAndSoundOnStartEventTwiceFirstRunMarkerStartedAfterFourSeconds) {
  const StartCase& c = GetParam();
  if (c.help_stored) prefs.SetInt("Help", c.help_before);
  // Time and sound start out stopped, as a paused or failed level would leave them, so the later
  // checks show the manager restoring them.
  engine.set_timeScale(0);
  Listener::set_volume(0.25f);
  Listener::set_pause(true);
  int starts = 0;
  // The listener goes in through configure, before the hooks run, so neither of the two start
  // events can be missed.
  GameManager& m = MakeLevel([&](GameManager& g) { g.onStartEvnt.AddListener([&] { ++starts; }); });
  Frames(1);
  EXPECT_EQ(starts, 2);
  // Only an absent marker is set to 1. A stored 7 stays 7, so the code must test for the first run
  // and not write the marker every time.
  EXPECT_EQ(prefs.GetInt("Help"), c.help_after);
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_EQ(Listener::volume(), 1);
  EXPECT_FALSE(Listener::pause());
  EXPECT_FALSE(m.once);
  // The checks fall 3.875 s and 4.125 s after the first frame, an eighth of a second on either
  // side of the 4 second start.
  Run(3.875f);
  EXPECT_FALSE(m.gameStarted) << "4 seconds of scaled time";
  Run(0.25f);
  EXPECT_TRUE(m.gameStarted);
  EXPECT_FALSE(m.paused) << "nothing sets it";
}

INSTANTIATE_TEST_SUITE_P(Help, PlayControlStart,
                         ::testing::ValuesIn(std::vector<StartCase>{
                             {"FreshDevice", false, 0, 1},
                             {"SeenBefore", true, 1, 1},
                             {"OtherMarkerKept", true, 7, 7},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayControlTest, TheFirstLiveManagerWinsAndOneOfAnUnloadedSceneCountsAsAbsent) {
  GameManager& first = MakeLevel();
  GameManager& second = Make<GameManager>("Second");
  EXPECT_EQ(GameManager::Instance.get(), &first);
  EXPECT_FALSE(second.enabled()) << "the later one removes itself before its first frame";
  // The reference empties itself when its target is destroyed. This makes the removal visible,
  // where a plain pointer would be left dangling.
  Ref<GameManager> second_ref(&second);
  Frames(1);
  EXPECT_FALSE(second_ref) << "removed";
  EXPECT_TRUE(engine.Find("Second") != nullptr) << "its object stays";

  // After the unload Instance must read as empty; otherwise the next level's manager would take
  // itself for a duplicate and remove itself.
  Load("MainMenu");
  EXPECT_FALSE(GameManager::Instance);
  GameManager& next = MakeLevel();
  EXPECT_EQ(GameManager::Instance.get(), &next);
}

// The two keys hold different numbers, so currentLevel shows which one was read: 9 from the friend
// key at creation, then 4 from the level key at completion. The preferences must be stored before
// MakeLevel, because creation already reads them.
TEST_F(PlayControlTest, GhostModeReadsTheFriendKeyAtCreationAndTheLevelKeyAtCompletion) {
  prefs.SetInt("Mode", 3);
  prefs.SetInt("LevelUnlocked", 4);
  prefs.SetInt("FriendLevel", 9);
  GameManager& m = MakeLevel([](GameManager& g) { g.levelPref_Friend = "FriendLevel"; });
  EXPECT_TRUE(m.isFriendRescue);
  EXPECT_EQ(m.currentLevel, 9);
  m.OnLevelComplete();
  EXPECT_EQ(m.currentLevel, 4);
}

// The stored levels are the same as in the ghost case and only the mode differs, so the choice of
// key depends on the mode alone and not on levelPref_Friend being set.
TEST_F(PlayControlTest, OtherModesReadTheLevelKey) {
  prefs.SetInt("Mode", 2);
  prefs.SetInt("LevelUnlocked", 4);
  prefs.SetInt("FriendLevel", 9);
  GameManager& m = MakeLevel([](GameManager& g) { g.levelPref_Friend = "FriendLevel"; });
  EXPECT_FALSE(m.isFriendRescue);
  EXPECT_EQ(m.currentLevel, 4);
}

// ---------------------------------------------------------------- pause and resume

struct PauseCase {
  const char* name;
  // The two ways to pause are not equal. The manager also mutes and pauses the listener and hides
  // the HUD, while the canvas leaves sound and HUD alone and raises the sorting order of its
  // overlay.
  bool manager_path;    // GameManager.OnPausedScrn, else GamePlayCanvas.OnPauseBtn
  float paused_volume;  // the listener's volume while paused
  bool listener_paused;
  bool hud_hidden;
  int closed_logs;  // the manager's interstitial reports its closing; the HUD's does not
};
void PrintTo(const PauseCase& c, std::ostream* os) {
  *os << c.name;
}

class PlayControlPause : public PlayControlTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PlayControlPause, PausesTimeShowsThePanelRequestsAnAdAndResumes) {
  const PauseCase& c = GetParam();
  GameManager& m = MakeLevel();
  GamePlayCanvas& canvas = Make<GamePlayCanvas>("Canvas");
  // Manager and canvas share one pause panel, so the same check holds for both paths.
  canvas.pausePanel = pause;
  canvas.sortOrderCanvas = engine.CreateObject("Overlay").Add<Canvas>();
  Frames(1);

  c.manager_path ? m.OnPausedScrn() : canvas.OnPauseBtn();
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_EQ(Listener::volume(), c.paused_volume);
  EXPECT_EQ(Listener::pause(), c.listener_paused);
  EXPECT_TRUE(pause->activeFlag());
  EXPECT_EQ(hud->activeFlag(), !c.hud_hidden);
  // The canvas path lifts the overlay from 0 to 10 while paused and its resume puts it back to 0.
  // The manager path leaves it at 0 throughout.
  EXPECT_EQ(canvas.sortOrderCanvas->sortingOrder, c.manager_path ? 0 : 10);
  // The time scale is 0 here, so the ad has to appear and close by real time. If it waited for
  // scaled time, it would never show during a pause.
  Frames(2);
  EXPECT_TRUE(AdOnScreen()) << "an interstitial is requested at once";
  Run(1);
  EXPECT_EQ(ClosedAds(), c.closed_logs);

  // Each path is undone by its own resume operation, and both end in the same state, whichever of
  // these values the pause had changed.
  c.manager_path ? m.OnResumeScreen() : canvas.OnResumeScrn();
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_EQ(Listener::volume(), 1);
  EXPECT_FALSE(Listener::pause());
  EXPECT_FALSE(pause->activeFlag());
  EXPECT_TRUE(hud->activeFlag());
  EXPECT_EQ(canvas.sortOrderCanvas->sortingOrder, 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, PlayControlPause,
                         ::testing::ValuesIn(std::vector<PauseCase>{
                             {"GameManager", true, 0, true, true, 1},
                             {"GamePlayCanvas", false, 1, false, false, 0},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// No manager is made: the canvas restores the listener by itself.
TEST_F(PlayControlTest, MissionStartGivesTheSoundBack) {
  GamePlayCanvas& canvas = Make<GamePlayCanvas>("Canvas");
  Listener::set_volume(0);
  Listener::set_pause(true);
  canvas.MissionStart();
  EXPECT_EQ(Listener::volume(), 1);
  EXPECT_FALSE(Listener::pause());
}

// ---------------------------------------------------------------- completion

TEST_F(PlayControlTest, CompletionPanelAtOnceInterstitialAfterTwoNextSceneAfterFiveSeconds) {
  // Counted from the completion, the checks fall at 1.875 s and 2.125 s around the interstitial,
  // then at 4.875 s and 5.125 s around the change of scene.
  GameManager& m = MakeLevel();
  Frames(1);
  m.OnLevelComplete();
  EXPECT_EQ(Listener::volume(), 0);
  EXPECT_TRUE(Listener::pause());
  EXPECT_FALSE(hud->activeFlag());
  EXPECT_TRUE(complete->activeFlag());
  EXPECT_EQ(TimeScale(), 1) << "completion leaves the time scale alone";
  EXPECT_EQ(prefs.GetInt("LevelUnlocked"), 0) << "nor does it change the stored progress";
  Run(1.875f);
  EXPECT_FALSE(AdOnScreen());
  Run(0.25f);
  EXPECT_TRUE(AdOnScreen());
  Run(2.75f);
  EXPECT_EQ(Scene(), "Start");
  Run(0.25f);
  EXPECT_EQ(Scene(), "LevelSelection");
  EXPECT_TRUE(log.Has(LogLevel::Info, "Next"));
  // The interstitial that opened at 2 seconds has closed before the move at 5, so the ad does not
  // hold the level back. The sound muted at completion is back on afterwards.
  EXPECT_EQ(ClosedAds(), 1);
  EXPECT_EQ(Listener::volume(), 1);
  EXPECT_FALSE(Listener::pause());
}

TEST_F(PlayControlTest, CompletionWhilePausedShowsThePanelButMovesOnOnlyAfterFiveRunningSeconds) {
  GameManager& m = MakeLevel();
  Frames(1);
  // Pausing first sets the time scale to 0. The panel still appears, since it is shown inside the
  // call, but the delayed move gets no scaled time to count.
  m.OnPausedScrn();
  m.OnLevelComplete();
  EXPECT_TRUE(complete->activeFlag());
  EXPECT_EQ(Listener::volume(), 0);
  Run(10);
  EXPECT_EQ(Scene(), "Start") << "delayed calls wait while the time scale is 0";
  engine.set_timeScale(1);  // as the level-complete panel does at its first frame
  // Ten real seconds added nothing to the wait. Counting starts when time runs again, so the move
  // comes between 4.875 s and 5.125 s after that point.
  Run(4.875f);
  EXPECT_EQ(Scene(), "Start");
  Run(0.25f);
  EXPECT_EQ(Scene(), "LevelSelection");
  EXPECT_EQ(TimeScale(), 1);
}

/// Pays the double-cash reward and notes the scene it was paid in.
class CashProbe : public GameComponent {
 public:
  // Joining on enable and leaving on disable takes the probe off the event when its scene is
  // unloaded, so no later reward is sent to a destroyed component.
  void OnEnabled() override { RewardEvents::RewardDoubleCash().Join(this, &CashProbe::Paid); }
  void OnDisabled() override { RewardEvents::RewardDoubleCash().Leave(this, &CashProbe::Paid); }
  // The scene name is taken at the moment of payment. Read later, it would no longer tell whether
  // the reward or the move came first.
  void Paid() { paid_in = engine().activeSceneName(); }
  std::string paid_in;
};

TEST_F(PlayControlTest, TheMoveOnWaitsForARewardedVideoOnScreenAndFollowsItsReward) {
  ads.SetUserConsent(true);
  AdsManager& manager = Make<AdsManager>("Ads");
  manager.set_enabled(false);  // only its requests are needed here
  GameManager& m = MakeLevel();
  CashProbe& probe = Make<CashProbe>("Panel");
  Frames(1);
  m.OnLevelComplete();
  Run(4.5f);
  // The video is requested at 4.5 s, after the interstitial of the completion has closed, and is
  // on screen when the move falls due at 5 s. The check comes at 5.25 s.
  manager.RewardedVideoAds(RewardEvents::kDoubleCash);
  Run(0.75f);
  EXPECT_EQ(Scene(), "Start") << "5 s have passed, but the video is on screen";
  EXPECT_TRUE(probe.paid_in.empty());
  // Stops in the very frame that pays, while the probe and its scene still exist; the move follows
  // within two frames. The bound keeps a reward that never comes from looping for ever.
  for (int i = 0; i < 128 && probe.paid_in.empty(); ++i) Frames(1);
  EXPECT_EQ(probe.paid_in, "Start") << "the reward is paid before the move";
  Frames(2);
  EXPECT_EQ(Scene(), "LevelSelection");
  // One "Next" shows that the move was held back and then made once, not tried again and again
  // while the video ran.
  EXPECT_EQ(log.Count("Next"), 1);
}

TEST_F(PlayControlTest, LeavingTheLevelEndsItsPendingCallsAndRoutines) {
  GameManager& m = MakeLevel();
  Frames(1);
  m.OnLevelComplete();
  // At this point both the interstitial due at 2 seconds and the move due at 5 are pending, and
  // leaving the scene has to cancel them.
  m.OnMainMenu();
  Frames(1);
  ASSERT_EQ(Scene(), "MainMenu");
  GameManager& next = MakeLevel();
  Frames(1);
  // The second level is left with a game over pending, due after 1 second. Six seconds then
  // outlast every delay of either level: the panel at 1, the ad one second after it, the first
  // level's ad at 2 and its move at 5.
  next.OnGameOver(1);
  next.OnMainMenu();
  Run(6);
  EXPECT_EQ(Scene(), "MainMenu") << "no move to the level selection";
  EXPECT_FALSE(log.Has("Next"));
  EXPECT_FALSE(ads.panel().visible()) << "no interstitial of the old level";
  EXPECT_EQ(TimeScale(), 1) << "no game-over panel stopped time";
}

TEST_F(PlayControlTest, LateCallLevelCmpltCompletesAfterItsDelayOfScaledTime) {
  // No completion is asked for directly, so the panel can only come from the delayed call: still
  // hidden at 0.875 s, shown at 1.125 s.
  GameManager& m = MakeLevel();
  Frames(1);
  m.LateCallLevelCmplt(1);
  Run(0.875f);
  EXPECT_FALSE(complete->activeFlag());
  Run(0.25f);
  EXPECT_TRUE(complete->activeFlag());
}

TEST_F(PlayControlTest, LevelIncrementAddsOneToTheValueReadAtCompletionEveryTime) {
  prefs.SetInt("LevelUnlocked", 2);
  GameManager& m = MakeLevel();
  m.OnLevelComplete();
  // Both calls start from the 2 read at completion and write 3, so pressing twice does not skip a
  // level. If the operation read the store each time, the second call would give 4.
  m.LevelIncrement();
  m.LevelIncrement();
  EXPECT_EQ(prefs.GetInt("LevelUnlocked"), 3);
  // One call takes the stored value from 3 to 5, a step of two where LevelIncrement makes a step
  // of one.
  m.Scn_1_Compelete();
  EXPECT_EQ(prefs.GetInt("LevelUnlocked"), 5);
}

TEST_F(PlayControlTest, AnEmptyProgressKeyStoresNothing) {
  // The key is cleared before the hooks run and so overrides the default from MakeLevel. Each of
  // the two operations below reports it once, which gives the count of 2.
  GameManager& m = MakeLevel([](GameManager& g) { g.levelPref.clear(); });
  m.LevelIncrement();
  m.Scn_1_Compelete();
  EXPECT_FALSE(prefs.HasKey(""));
  EXPECT_EQ(log.Count("GameManager: 'levelPref' is empty: the progress is not stored"), 2);
}

// ---------------------------------------------------------------- game over

struct GameOverCase {
  const char* name;
  void (*start)(GameManager&);
  // Seconds between the call and the game-over panel. The check times below are derived from it,
  // so it must match the delay that the start operation really uses.
  float delay;
  bool paused_before;  // the pause panel had stopped time
};
void PrintTo(const GameOverCase& c, std::ostream* os) {
  *os << c.name;
}

class PlayControlGameOver : public PlayControlTest,
                            public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(PlayControlGameOver, HudOffPanelAfterRealDelayTimeStoppedInterstitialOneSecondLater) {
  const GameOverCase& c = GetParam();
  GameManager& m = MakeLevel();
  Frames(1);
  if (c.paused_before) engine.set_timeScale(0);
  c.start(m);
  EXPECT_FALSE(hud->activeFlag()) << "the HUD goes at once";
  // For a delay of 2 the panel is checked at 1.875 s and 2.125 s, and for 0.5 at 0.375 s and 0.625
  // s.
  Run(c.delay - 0.125f);
  EXPECT_FALSE(over->activeFlag());
  EXPECT_EQ(TimeScale(), c.paused_before ? 0 : 1) << "the level runs on until the panel";
  Run(0.25f);
  EXPECT_TRUE(over->activeFlag()) << "real seconds, also at time scale 0";
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_EQ(Listener::volume(), 0);
  EXPECT_TRUE(Listener::pause());
  // The panel came up to an eighth of a second earlier, so this reaches 0.875 s after it and the
  // next run 1.125 s, on either side of the ad's 1 second. Time is stopped by now, so this wait is
  // in real seconds too.
  Run(0.75f);
  EXPECT_FALSE(AdOnScreen());
  Run(0.25f);
  EXPECT_TRUE(AdOnScreen());
  Run(1);
  EXPECT_EQ(ClosedAds(), 1);
  EXPECT_EQ(TimeScale(), 0) << "the panel's buttons leave the level";
}

// OnLevelFail and PlayerRevive take no delay and use 2 seconds. "WhilePaused" repeats OnLevelFail
// at time scale 0 with the same delay, which proves that the wait does not use scaled time.
INSTANTIATE_TEST_SUITE_P(Starts, PlayControlGameOver,
                         ::testing::ValuesIn(std::vector<GameOverCase>{
                             {"OnGameOver", [](GameManager& m) { m.OnGameOver(0.5f); }, 0.5f,
                              false},
                             {"OnLevelFail", [](GameManager& m) { m.OnLevelFail(); }, 2, false},
                             {"PlayerRevive", [](GameManager& m) { m.PlayerRevive(); }, 2, false},
                             {"WhilePaused", [](GameManager& m) { m.OnLevelFail(); }, 2, true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayControlTest, TheKitBodysDeathReachesTheManagerAsPlayerRevive) {
  GameManager& m = MakeLevel();
  FirstPersonBody& placed = Make<FirstPersonBody>("Player");
  Frames(1);
  // Made only after the manager's first frame, so a search done once at the start would miss it.
  // The check on onDeath shows that the manager keeps connecting bodies that arrive later.
  FirstPersonBody& spawned = Make<FirstPersonBody>("Spawned");  // placed at the level start
  Frames(1);
  EXPECT_TRUE(spawned.onDeath) << "connected a frame later too";
  // Damage of the full kMaxPoints kills in one hit. The level ends inside this call, before any
  // frame, and the panel follows after the 2 seconds of PlayerRevive.
  placed.ApplyDamage(FirstPersonBody::kMaxPoints);
  EXPECT_TRUE(m.levelEnded());
  EXPECT_FALSE(hud->activeFlag());
  Run(2.125f);
  EXPECT_TRUE(over->activeFlag());
}

TEST_F(PlayControlTest, GameOverPanelButtonsLeaveTheLevel) {
  struct Case {
    void (*press)(LevelFailCanvas&);
    const char* scene;
  };
  const std::vector<Case> cases = {
      {[](LevelFailCanvas& c) { c.OnMainMenu(); }, "MainMenu"},
      {[](LevelFailCanvas& c) { c.OnRestart(); }, "LevelSelection"},
      {[](LevelFailCanvas& c) { c.LoadNextScn("Circulet"); }, "Circulet"},
  };
  for (const Case& c : cases) {
    // Every case begins in the same scene, since the previous one has moved on and destroyed its
    // panel.
    Load("Start");
    // The panel's buttons are used while the game over holds time at 0, so the loads must not
    // depend on scaled time.
    engine.set_timeScale(0);
    c.press(Make<LevelFailCanvas>("Panel"));
    Frames(1);
    EXPECT_EQ(Scene(), c.scene);
  }
}

// ---------------------------------------------------------------- one end per level

struct EndCase {
  const char* name;
  void (*first)(GameManager&);
  void (*second)(GameManager&);
  bool completed;  // the first end was a completion
};
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

class PlayControlOneEnd : public PlayControlTest, public ::testing::WithParamInterface<EndCase> {};

// A second end request half a second later would show a second ad (the first has closed by
// then), cover a completed level with the game-over panel, or stop the move on at time scale 0.
TEST_P(PlayControlOneEnd, LaterEndRequestsOfAnEndedLevelAreIgnored) {
  const EndCase& c = GetParam();
  GameManager& m = MakeLevel();
  Frames(1);
  // levelEnded has to turn true within the call. It is what shuts out a second request arriving
  // before any panel or ad has appeared.
  c.first(m);
  EXPECT_TRUE(m.levelEnded());
  Run(0.5f);
  c.second(m);
  // This is 4.75 s after the first end. A completion's ad from 2 s and a game over's from 3 s have
  // both closed, yet the move at 5 s is still ahead, so the panels exist and can be read.
  Run(4.25f);
  EXPECT_EQ(ClosedAds(), 1) << "one interstitial";
  EXPECT_EQ(complete->activeFlag(), c.completed);
  EXPECT_EQ(over->activeFlag(), !c.completed);
  // Now at 5.75 s, past the 5 second move. A completed level has gone on, while a failed one stays
  // where it is until a button is pressed.
  Run(1);
  EXPECT_EQ(Scene(), c.completed ? "LevelSelection" : "Start");
}

void Complete(GameManager& m) {
  m.OnLevelComplete();
}
// The 2 seconds equal the fixed delay of PlayerRevive, so each way of failing used here follows
// the same timetable and one set of check times fits all rows.
void Fail(GameManager& m) {
  m.OnGameOver(2);
}
void Revive(GameManager& m) {
  m.PlayerRevive();
}

INSTANTIATE_TEST_SUITE_P(Pairs, PlayControlOneEnd,
                         ::testing::ValuesIn(std::vector<EndCase>{
                             {"CompleteTwice", Complete, Complete, true},
                             {"GameOverAfterCompletion", Complete, Fail, true},
                             {"CompletionAfterGameOver", Fail, Complete, false},
                             {"GameOverTwice", Fail, Fail, false},
                             {"ReviveAfterGameOver", Fail, Revive, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- scenes by name

TEST_F(PlayControlTest, SceneButtonsLoadTheirScenesAndUnknownNamesKeepTheLevel) {
  struct Case {
    const char* name;
    std::function<void(GameManager&, GamePlayCanvas&)> press;
    const char* scene;
  };
  const std::vector<Case> cases = {
      {"OnMainMenu", [](GameManager& m, GamePlayCanvas&) { m.OnMainMenu(); }, "MainMenu"},
      {"OnNextMission", [](GameManager& m, GamePlayCanvas&) { m.OnNextMission(); }, "Start"},
      {"OnSelectSceneToLoad",
       [](GameManager& m, GamePlayCanvas&) { m.OnSelectSceneToLoad("GamePlayScn_1_Easy"); },
       "GamePlayScn_1_Easy"},
      {"Unknown", [](GameManager& m, GamePlayCanvas&) { m.OnSelectSceneToLoad("Nowhere"); },
       "LevelSelection"},
      {"Path", [](GameManager& m, GamePlayCanvas&) { m.OnSelectSceneToLoad("../build"); },
       "LevelSelection"},
      {"HudMainMenu", [](GameManager&, GamePlayCanvas& c) { c.OnMainMenu(); }, "MainMenu"},
      {"HudOngame", [](GameManager&, GamePlayCanvas& c) { c.Ongame(); }, "Circulet"},
      {"HudOnRestart", [](GameManager&, GamePlayCanvas& c) { c.OnRestart(); }, "LevelSelection"},
  };
  for (const Case& c : cases) {
    // Adds the case name to every failure inside this pass; otherwise the shared checks would not
    // say which button failed.
    SCOPED_TRACE(c.name);
    // Starting from LevelSelection gives the refused names something to show: for "Nowhere" and
    // "../build" the scene must still be this one after the frame.
    Load("LevelSelection");
    GameManager& m = MakeLevel();
    c.press(m, Make<GamePlayCanvas>("Canvas"));
    Frames(1);
    EXPECT_EQ(Scene(), c.scene);
  }
  EXPECT_TRUE(log.Has(LogLevel::Error, "Scene 'Nowhere' is not in the build list"));
}

// ---------------------------------------------------------------- small operations

TEST_F(PlayControlTest, MissionStatusPlayerFlagAndDrag) {
  GameManager& m = MakeLevel();
  SceneObject& status = Hidden("Status");
  // The text sits on a child of the status object, so the manager has to look below missionStat
  // for the label it writes to.
  Text& text = Make<Text>("Label", &status);
  m.missionStat = &status;
  SceneObject& player = engine.CreateObject("Player");
  RigidBody& body = *player.Add<RigidBody>();
  m.player = &player;

  m.OnMissionStBtn("Find the key");
  EXPECT_TRUE(status.activeFlag());
  EXPECT_EQ(text.text, "Find the key");
  m.OnPlayer(false);
  EXPECT_FALSE(player.activeFlag());
  m.OnPlayer(true);
  m.PlayerDrag(3);
  EXPECT_EQ(body.drag, 3.0f);
  // The player here carries only a rigid body. The setter must report the absent health component
  // and return, not write through a null pointer.
  m.SetPlayerHealth(0.5f);
  EXPECT_TRUE(log.Has(LogLevel::Error,
                      "GameManager: no PlayerControls with 'currentHealth' on the player"));
}

/// Stands for the player's health component (it lives with the player code, which this test
/// binary does not link): the manager reaches it by kind name.
class FakePlayerControls : public GameComponent {
 public:
  float currentHealth = 1;
  float healthDamageRate = 0.1f;
};

TEST_F(PlayControlTest, HealthSettersWriteThePlayersHealthComponentUnclamped) {
  // The manager finds the component by its registered kind and its fields by name, so all three
  // strings must match what the manager asks for. A different spelling would end in the error that
  // the previous test expects.
  TypeRegistry::Global()
      .Component<FakePlayerControls>("PlayerControls")
      .Field("currentHealth", &FakePlayerControls::currentHealth)
      .Field("healthDamageRate", &FakePlayerControls::healthDamageRate);
  GameManager& m = MakeLevel();
  SceneObject& player = engine.CreateObject("Player");
  FakePlayerControls& health = *player.Add<FakePlayerControls>();
  m.player = &player;
  // Both values reach the component as given: -2.5 is not raised to 0 and 7 is not cut to 1. Any
  // limit has to be applied elsewhere.
  m.SetPlayerHealth(-2.5f);
  m.SetPlayerDamageAmount(7);
  EXPECT_EQ(health.currentHealth, -2.5f);
  EXPECT_EQ(health.healthDamageRate, 7.0f);
}

TEST_F(PlayControlTest, InterstitialClosingIsLoggedWithTheAdvertiser) {
  GameManager& m = MakeLevel();
  Frames(1);
  m.OnPausedScrn();
  // The pause has stopped scaled time, so the interstitial opens and closes within this second of
  // real time.
  Run(1);
  EXPECT_TRUE(log.Has(LogLevel::Info, kInterstitialClosedLog));
}

// ---------------------------------------------------------------- completion triggers

class PlayControlTriggers : public PlayControlTest {
 protected:
  /// A collider standing for an object that walks in, tagged `tag`.
  Collider& Walker(const std::string& tag) {
    SceneObject& o = engine.CreateObject(tag + "Walker");
    // Placed far from the triggers at the origin, so the physics finds no overlap of its own and
    // the only entries are the OnVolumeEnter calls made by the test.
    o.transform().set_position({100, 0, 0});
    o.set_tag(tag);
    return *o.Add<SphereCollider>();
  }
};

TEST_F(PlayControlTriggers, LevelCompleteFiresOnceForItsTagAndSwitchesItsBoxOff) {
  GameManager& m = MakeLevel();
  SceneObject& volume = engine.CreateObject("Exit");
  BoxCollider& box = *volume.Add<BoxCollider>();
  box.isVolume = true;
  LevelComplete& trigger = *volume.Add<LevelComplete>();
  trigger.tag = "Player";

  // The wrong tag comes first and must leave both the level and the box unchanged; otherwise an
  // enemy could use up the exit before the player arrives.
  trigger.OnVolumeEnter(Walker("Enemy"));
  EXPECT_FALSE(m.levelEnded());
  EXPECT_TRUE(box.enabled());
  trigger.OnVolumeEnter(Walker("Player"));
  EXPECT_TRUE(m.levelEnded());
  EXPECT_FALSE(box.enabled()) << "so it fires once";
  EXPECT_EQ(log.Count("On Level Complete Trigger"), 1);
}

TEST_F(PlayControlTriggers, LeveltriggerCompletesThenHidesItself) {
  GameManager& m = MakeLevel();
  SceneObject& volume = engine.CreateObject("Exit");
  leveltrigger& trigger = *volume.Add<leveltrigger>();
  trigger.playerTag = "Player";
  trigger.OnVolumeEnter(Walker("Untagged"));
  EXPECT_TRUE(volume.activeFlag());
  trigger.OnVolumeEnter(Walker("Player"));
  // The completion has to be passed on before the object goes inactive. Unlike LevelComplete,
  // which switches off only its box, this trigger hides its whole object.
  EXPECT_TRUE(m.levelEnded());
  EXPECT_FALSE(volume.activeFlag());
}

TEST_F(PlayControlTriggers, WithoutAManagerTheTriggerWarnsAndTheLevelGoesOn) {
  LevelComplete& trigger = Make<LevelComplete>("Exit");
  // Called directly, without a collider, because this is about the step after the tag check: with
  // no manager to tell, the trigger must warn and not fail.
  trigger.OnlevelComplete();
  EXPECT_TRUE(
      log.Has(LogLevel::Warning, "LevelComplete: no GameManager in this scene; the level goes on"));
}

// ---------------------------------------------------------------- mode contents

struct ModeContentsCase {
  const char* name;
  int mode;  // -1: absent
  bool test_mode;
  const char* shown;  // nullptr: none
};
void PrintTo(const ModeContentsCase& c, std::ostream* os) {
  *os << c.name;
}

class PlayControlModes : public PlayControlTest,
                         public ::testing::WithParamInterface<ModeContentsCase> {};

TEST_P(PlayControlModes, ShowsTheContentsOfTheChosenModeOnly) {
  const ModeContentsCase& c = GetParam();
  if (c.mode >= 0) prefs.SetInt("Mode", c.mode);
  // The contents are attached after creation, which works because the choice is made at the first
  // frame and not in the creation hook.
  LevelManager& manager = Make<LevelManager>("Level");
  manager.FriendRescue = &Hidden("Friend");
  manager.SisterRescue = &Hidden("Sister");
  manager.familyRescue = &Hidden("Family");
  manager.testMode = c.test_mode;
  Frames(1);
  for (const char* name : {"Friend", "Sister", "Family"}) {
    SceneObject* o = nullptr;
    // The object list can hold empty slots, hence the null check before the name is read.
    for (SceneObject* candidate : engine.objects()) {
      if (candidate != nullptr && candidate->name() == name) o = candidate;
    }
    ASSERT_NE(o, nullptr);
    // All three objects are compared in every case, so showing a second one by mistake fails just
    // like showing none.
    EXPECT_EQ(o->activeFlag(), c.shown != nullptr && std::string(c.shown) == name) << name;
  }
}

// "TestMode" uses mode 1, which would otherwise show "Friend", so it proves that the flag
// overrides the stored mode. Modes 0 and 4 match no contents and show nothing.
INSTANTIATE_TEST_SUITE_P(Modes, PlayControlModes,
                         ::testing::ValuesIn(std::vector<ModeContentsCase>{
                             {"Absent", -1, false, nullptr},
                             {"None", 0, false, nullptr},
                             {"Easy", 1, false, "Friend"},
                             {"Difficult", 2, false, "Sister"},
                             {"Ghost", 3, false, "Family"},
                             {"Unknown", 4, false, nullptr},
                             {"TestMode", 1, true, nullptr},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- progress bar

TEST_F(PlayControlTest, ProgressBarFollowsTheTriggerCountAndFiresOncePerLifetime) {
  ProgressTracker& tracker = Make<ProgressTracker>("Progress");
  tracker.total = 3;
  tracker.filler = &Make<Image>("Bar");
  tracker.percentageTxt = &Make<Text>("Percent");
  int fired = 0;
  tracker.OnProgressCompleteEvent.AddListener([&] { ++fired; });

  prefs.SetInt("TriggerCounter", 1);
  Frames(1);
  // One of three triggers is 100 / 3, printed with seven significant digits and no percent sign. A
  // whole value such as 100 comes without decimals.
  EXPECT_EQ(tracker.percentageTxt->text, "33.33333");
  EXPECT_NEAR(tracker.filler->fillAmount(), 1.0f / 3, 1e-6);
  EXPECT_EQ(fired, 0);
  prefs.SetInt("TriggerCounter", 3);
  // Two frames at the full count, so an event fired on each full frame would already give 2 here.
  Frames(2);
  EXPECT_EQ(tracker.percentageTxt->text, "100");
  EXPECT_EQ(tracker.filler->fillAmount(), 1);
  EXPECT_EQ(fired, 1);
  // Dropping to 2 and returning to 3 fills the bar a second time. The flag once stays set, so the
  // event is not repeated.
  prefs.SetInt("TriggerCounter", 2);
  Frames(1);
  prefs.SetInt("TriggerCounter", 3);
  Frames(1);
  EXPECT_EQ(fired, 1) << "once is never reset";
  EXPECT_TRUE(tracker.once);
}

TEST_F(PlayControlTest, ProgressBarWithoutATotalStaysEmptyAndSaysSoOnce) {
  // The total is left at its default, which the tracker rejects. With a counter of 2 and no valid
  // total there is no share to work out, so the bar stays at 0 and the completion event must not
  // fire.
  ProgressTracker& tracker = Make<ProgressTracker>("Progress");
  tracker.filler = &Make<Image>("Bar");
  int fired = 0;
  tracker.OnProgressCompleteEvent.AddListener([&] { ++fired; });
  prefs.SetInt("TriggerCounter", 2);
  // Three frames against one expected log line: the complaint must not be repeated every frame.
  Frames(3);
  EXPECT_EQ(tracker.filler->fillAmount(), 0);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(log.Count("ProgressTracker: 'total' must be above 0"), 1);
}

}  // namespace
}  // namespace hg::test::playflow
