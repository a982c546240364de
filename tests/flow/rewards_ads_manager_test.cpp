/*
 * Drives an AdsManager through simulated seconds and checks what it does with consent, rewarded
 * videos, the error box and links. Loading "First" starts a run: once consent is known, a
 * five-second move to "MainMenu" begins, and most video tests take up from there. A request passes
 * to the ad service, the video plays out in frames, and the close raises a reward event that
 * listener components record or turn into stored balances. The manager is reached through static
 * calls and outlives scene changes, so several tests check that one instance keeps serving. Waits
 * are chosen just below and just above a limit, such as 4.9 s and then 0.2 s more around 5 s.
 */
#include <optional>
#include <string>
#include <vector>

#include "core/ui/gui.h"
#include "core/ui/ui_system.h"
#include "flow/balances.h"
#include "flow/free_coins_offer.h"
#include "flow/watch_video_for_reward.h"
#include "tests/flow/rewards_fixture.h"

namespace hg::test {
namespace {

/// Joins all five reward events while enabled and records the kinds it receives.
class RewardProbe : public GameComponent {
 public:
  // Kinds in order of arrival with repeats kept, so a reward paid twice shows as two entries.
  std::vector<int> got;
  void OnEnabled() override {
    // Each kind gets a handler that pushes its own number, so an event raised for the wrong kind
    // shows up as a wrong value and not just as a wrong count.
    AdsManager::JoinReward(1, this, &RewardProbe::Life);
    AdsManager::JoinReward(2, this, &RewardProbe::Cash);
    AdsManager::JoinReward(3, this, &RewardProbe::Coins);
    AdsManager::JoinReward(4, this, &RewardProbe::Unlock);
    AdsManager::JoinReward(5, this, &RewardProbe::Random);
  }
  void OnDisabled() override {
    // Mirrors the joins above pair by pair; a handler left joined here would still be called while
    // the probe is disabled.
    AdsManager::LeaveReward(1, this, &RewardProbe::Life);
    AdsManager::LeaveReward(2, this, &RewardProbe::Cash);
    AdsManager::LeaveReward(3, this, &RewardProbe::Coins);
    AdsManager::LeaveReward(4, this, &RewardProbe::Unlock);
    AdsManager::LeaveReward(5, this, &RewardProbe::Random);
  }
  void Life() { got.push_back(1); }
  void Cash() { got.push_back(2); }
  void Coins() { got.push_back(3); }
  void Unlock() { got.push_back(4); }
  void Random() { got.push_back(5); }
};

/// Notes whether the probe had its reward when the video-closed event came.
class Closer : public GameComponent {
 public:
  // Neither pointer is owned, and Closed() uses both without a check, so a test must set them
  // before a video can close.
  std::vector<std::string>* order = nullptr;
  RewardProbe* probe = nullptr;
  void Closed() { order->push_back(probe->got.empty() ? "closed, unpaid" : "closed, paid"); }
};

/// Consent answered before the test (a restart), then the first scene is loaded.
class AdsManagerTest : public RewardsTest {
 protected:
  void StartWithConsent() {
    // The answer has to be stored before the scene loads: the manager then finds it, shows no
    // dialog and leaves time running, so the five seconds pass without any input.
    StoreConsent(true);
    Load("First");
  }
  /// Past the first scene: the manager serves the menus from here on.
  void ReachMainMenu() {
    StartWithConsent();
    // Just over the five-second delay, so the move has happened, but only barely.
    Run(5.1f);
    ASSERT_EQ(Scene(), "MainMenu");
  }
  RewardProbe& Probe() { return *engine.CreateObject("Probe").Add<RewardProbe>(); }
  /// A rewarded video plays 5 s of real time; its callback comes in the tick after.
  void WatchToTheEnd() { Run(5.25f); }
};

// --- Consent and the move on from the first scene ---

enum class Answer { None, Yes, No };

// One path through the consent step. A stored answer goes with Answer::None, because no dialog
// comes up to be answered; without a stored one the test has to press a button.
struct ConsentCase {
  const char* name;
  std::optional<bool> stored;  // answered in an earlier run
  Answer answer;
  bool consent;  // the answer the service holds afterwards
};

class ConsentTest : public RewardsTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentTest, SettlesConsentStartsAdsAndAnalyticsThenLoadsTheNextSceneAfterFiveSeconds) {
  const ConsentCase& c = GetParam();
  if (c.stored) StoreConsent(*c.stored);
  Load("First");
  // Both objects are looked up once, while "First" is loaded, and the pointers are used until the
  // scene is left; nothing touches them after the move to "MainMenu".
  SceneObject* dialog = engine.Find("Ads/Dialog");
  SceneObject* analytics_obj = engine.Find("Ads/Analytics");
  ASSERT_NE(dialog, nullptr);
  engine.Frame(kDt);

  if (c.answer != Answer::None) {
    EXPECT_TRUE(dialog->activeFlag());
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_FALSE(analytics_obj->activeFlag());
    // Twice the length of the delay, so a move that ignored the stopped time scale would already
    // have left "First".
    Run(10);
    EXPECT_EQ(Scene(), "First") << "time stands still until the player answers";
    if (c.answer == Answer::Yes) Manager().ConsentYes();
    if (c.answer == Answer::No) Manager().ConsentNo();
  }
  EXPECT_FALSE(dialog->activeFlag());
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_TRUE(analytics_obj->activeFlag());
  EXPECT_TRUE(ads.initialized()) << "the ad service starts in every run";
  ASSERT_TRUE(ads.IsUserConsentSet());
  EXPECT_EQ(ads.UserConsent(), c.consent);

  // Counted from the answer, not from the load: the ten seconds spent in front of the dialog do
  // not shorten the wait. 4.9 s is still too early, and 0.2 s more makes 5.1 s.
  Run(4.9f);
  EXPECT_EQ(Scene(), "First");
  EXPECT_TRUE(analytics.collectionEnabled()) << "the analytics start finished meanwhile";
  Run(0.2f);
  EXPECT_EQ(Scene(), "MainMenu");

  // The next run of the program reads the same answer.
  AdService next_run;
  // A separate service object shares nothing with the first but the data folder, so the answer it
  // reports must have been saved there.
  AdServiceSettings settings;
  settings.dataFolder = data.path();
  next_run.Configure(settings);
  ASSERT_TRUE(next_run.IsUserConsentSet());
  EXPECT_EQ(next_run.UserConsent(), c.consent);
}

INSTANTIATE_TEST_SUITE_P(Paths, ConsentTest,
                         ::testing::Values(ConsentCase{"given", std::nullopt, Answer::Yes, true},
                                           ConsentCase{"refused", std::nullopt, Answer::No, false},
                                           ConsentCase{"already_given", true, Answer::None, true},
                                           ConsentCase{"already_refused", false, Answer::None,
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, AnAnswerGivenTwiceStillLoadsTheNextSceneOnce) {
  Load("First");
  engine.Frame(kDt);
  Manager().ConsentYes();
  Run(1);
  // Asks for the move again 1 s into the first wait, which restarts the delay. After 4.1 s more
  // the first move would be due (5.1 s), but the second has waited only 4.1 s; one further second
  // brings it to 5.1 s.
  Manager().OnSelectSceneToLoad();
  Run(4.1f);
  EXPECT_EQ(Scene(), "First") << "the later call replaced the earlier move";
  Run(1);
  EXPECT_EQ(Scene(), "MainMenu");
  Run(6);
  EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(AdsManagerTest, SurvivesSceneChangesAndALaterManagerRemovesItsOwnObject) {
  StartWithConsent();
  AdsManager* first = &Manager();
  Run(5.1f);
  ASSERT_EQ(Scene(), "MainMenu");
  EXPECT_EQ(AdsManager::instance.get(), first);

  SceneObject& later = engine.CreateObject("LaterAds");
  // The Ref turns false once the object is destroyed, which a plain reference could not tell.
  Ref<SceneObject> later_ref(&later);
  later.Add<AdsManager>();
  engine.Frame(kDt);
  EXPECT_FALSE(later_ref) << "removed at the end of its first frame";
  EXPECT_EQ(AdsManager::instance.get(), first);
  Run(6);
  EXPECT_EQ(Scene(), "MainMenu") << "a manager outside the first scene arranges no move";
  EXPECT_TRUE(AdsManager::RequestRewardedVideo(3)) << "the first one keeps serving";
}

TEST_F(AdsManagerTest, EnteringTheFirstSceneAgainMovesOnAfterTheDelayEveryTime) {
  StartWithConsent();
  AdsManager* first = &Manager();
  for (int visit = 0; visit < 3; ++visit) {
    SCOPED_TRACE(visit);
    // The wait starts afresh on each visit: the first is timed from StartWithConsent, the later
    // ones from the Load at the end of the loop.
    Run(4.9f);
    EXPECT_EQ(Scene(), "First");
    Run(0.2f);
    ASSERT_EQ(Scene(), "MainMenu");
    Run(1);
    Load("First");
  }
  EXPECT_EQ(AdsManager::instance.get(), first);
  // A few frames let the manager that came with the last load of "First" remove itself; before
  // that, the count could still include it.
  Run(0.1f);
  EXPECT_EQ(engine.FindAll<AdsManager>(true).size(), 1u);
}

TEST_F(AdsManagerTest, AMoveArrangedInAPreviousVisitDoesNotPullThePlayerOutOfAnotherScene) {
  StartWithConsent();
  Run(2);
  Load("Level");  // left before the 5 s, through some other way
  // 2 s in "First" and 4 s here make 6 s, past the moment the abandoned move was due.
  Run(4);
  EXPECT_EQ(Scene(), "Level");
}

TEST_F(AdsManagerTest, ANextSceneOutsideTheBuildListLogsAnErrorAndTheFirstSceneStays) {
  StartWithConsent();
  Manager().nextScntoLoad = "Nowhere";
  Run(5.1f);
  EXPECT_EQ(Scene(), "First");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Scene 'Nowhere' is not in the build list"));
  Manager().nextScntoLoad = "MainMenu";
  // A failed load is not repeated by itself, so the move is asked for again and takes its full
  // delay once more.
  Manager().OnSelectSceneToLoad();
  Run(5.1f);
  EXPECT_EQ(Scene(), "MainMenu");
}

// --- Reward kinds to listeners ---

struct KindCase {
  int kind;
  std::vector<int> received;
};

class RewardKindTest : public AdsManagerTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(RewardKindTest, ACompletedVideoRaisesTheEventOfItsKindOnly) {
  ReachMainMenu();
  RewardProbe& probe = Probe();
  Manager().RewardedVideoAds(GetParam().kind);
  Run(4.9f);
  EXPECT_TRUE(probe.got.empty()) << "nothing before the video has ended";
  // Brings the total to 10.15 s, about twice the video, so a second event for the same video would
  // be caught as well.
  WatchToTheEnd();
  EXPECT_EQ(probe.got, GetParam().received);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Closed rewarded from: DemoAds -> Completed True"));
  EXPECT_EQ(Manager().lastRewardType(), GetParam().kind);
}

// Kinds 0 and 6 lie on either side of the five that have events: the video still completes, is
// logged and is kept as the last kind, but no listener hears of it.
INSTANTIATE_TEST_SUITE_P(Kinds, RewardKindTest,
                         ::testing::Values(KindCase{0, {}}, KindCase{1, {1}}, KindCase{2, {2}},
                                           KindCase{3, {3}}, KindCase{4, {4}}, KindCase{5, {5}},
                                           KindCase{6, {}}));

TEST_F(AdsManagerTest, OneCoinsVideoPaysEveryListenerJoinedWhenItCompletes) {
  ReachMainMenu();
  WatchVideoForReward& video_screen = *engine.CreateObject("Video").Add<WatchVideoForReward>();
  engine.CreateObject("Offer").Add<FreeCoinsOffer>();
  RewardProbe& hint = Probe();  // stands in for another coins listener (the hint screen)
  // Starting balances other than zero prove that rewards are added and not written over: 7 + 10 =
  // 17 and 100 + 50 = 150.
  prefs.SetInt("Gold", 7);
  prefs.SetInt("Currency", 100);

  video_screen.WatchVideo();
  WatchToTheEnd();
  EXPECT_EQ(prefs.GetInt("Gold"), 17);
  EXPECT_EQ(prefs.GetInt("Currency"), 150);
  EXPECT_TRUE(log.Has(LogLevel::Info, "50 Coins Reward"));
  EXPECT_EQ(hint.got, std::vector<int>{3});
}

TEST_F(AdsManagerTest, AListenerDisabledBeforeTheVideoClosesGetsNoReward) {
  ReachMainMenu();
  WatchVideoForReward& screen = *engine.CreateObject("Video").Add<WatchVideoForReward>();
  screen.WatchVideo();
  Run(2);
  screen.sceneObject().SetActive(false);
  // The first video has to be over before the screen is enabled again, or its reward would be paid
  // then. The final 10, not 20, shows that the missed reward is not made up later.
  WatchToTheEnd();
  EXPECT_EQ(prefs.GetInt("Gold"), 0);
  screen.sceneObject().SetActive(true);
  screen.WatchVideo();
  WatchToTheEnd();
  EXPECT_EQ(prefs.GetInt("Gold"), 10) << "enabled again, it pays again";
}

TEST_F(AdsManagerTest, ASecondRequestBeforeTheFirstVideoClosesMakesBothRewardTheLaterKind) {
  ReachMainMenu();
  RewardProbe& probe = Probe();
  Manager().RewardedVideoAds(3);
  Run(1);
  // The manager keeps a single last kind and reads it when a video closes, so 4 replaces 3 for the
  // video already playing. The videos play one after the other: 6.25 s after the first request
  // just one has paid, and the second pays during the next wait.
  Manager().RewardedVideoAds(4);
  WatchToTheEnd();
  EXPECT_EQ(probe.got, std::vector<int>{4});
  WatchToTheEnd();
  EXPECT_EQ(probe.got, (std::vector<int>{4, 4}));
  EXPECT_EQ(log.Count("Closed rewarded from: DemoAds -> Completed True"), 2);
}

TEST_F(AdsManagerTest, AVideoClosedEarlyLogsFalseAndGivesNoReward) {
  // The mode is set before "First" loads, since that is where the manager starts the ad service.
  ConfigureAds(AdFillMode::Skip);
  ReachMainMenu();
  RewardProbe& probe = Probe();
  Manager().RewardedVideoAds(3);
  WatchToTheEnd();
  EXPECT_TRUE(probe.got.empty());
  EXPECT_TRUE(log.Has(LogLevel::Info, "Closed rewarded from: DemoAds -> Completed False"));
  EXPECT_FALSE(Manager().errorShowing()) << "an ad was shown; only no fill shows the box";
}

TEST_F(AdsManagerTest, TheVideoOnScreenQueryHoldsFromRequestToCloseAndTheRewardComesFirst) {
  ReachMainMenu();
  RewardProbe& probe = Probe();
  std::vector<std::string> order;
  Closer& closer = *engine.CreateObject("Closer").Add<Closer>();
  closer.order = &order;
  closer.probe = &probe;
  // Joined by hand, since Closer has no enable hooks. The handler looks at the probe at the moment
  // of the event, so its text records whether the reward had come by then.
  AdsManager::OnRewardedVideoClosed().Join(&closer, &Closer::Closed);

  EXPECT_FALSE(AdsManager::RewardedVideoOnScreen());
  Manager().RewardedVideoAds(2);
  EXPECT_TRUE(AdsManager::RewardedVideoOnScreen());
  Run(4.9f);
  EXPECT_TRUE(AdsManager::RewardedVideoOnScreen());
  WatchToTheEnd();
  EXPECT_FALSE(AdsManager::RewardedVideoOnScreen());
  EXPECT_EQ(order, std::vector<std::string>{"closed, paid"});
  // The event is reached through a static call and the handler writes to a local vector, so it
  // must leave before the test returns.
  AdsManager::OnRewardedVideoClosed().Leave(&closer, &Closer::Closed);
}

// --- No fill: the error box ---

TEST_F(AdsManagerTest, NoFillShowsTheErrorBoxForTwoRealSecondsAndNoReward) {
  ConfigureAds(AdFillMode::NoFill);
  ReachMainMenu();
  RewardProbe& probe = Probe();
  engine.input().set_screenSize({1280, 720});
  engine.set_timeScale(0);  // the box counts real time: it goes away in a paused game too

  Manager().RewardedVideoAds(3);
  EXPECT_TRUE(Manager().errorShowing());
  EXPECT_FALSE(AdsManager::RewardedVideoOnScreen()) << "nothing to wait for";
  // The box list is filled while a frame runs, so errorShowing() is true before there is a box to
  // look at.
  engine.Frame(kDt);
  const GuiBoxList& boxes = engine.system<UiSystem>().guiBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  const GuiBox& box = boxes[0];
  EXPECT_EQ(box.text, "Video Not Avaiable!\n Try again later");
  // Top-left 200 px left of and above the centre, 400 x 150, in lower-left screen pixels.
  EXPECT_EQ(box.rect.x, 440);
  // The centre of 1280 x 720 is (640, 360), so the top edge is 360 - 200 = 160 from the top.
  // Measured from the bottom, the lower edge is at 720 - 160 - 150 = 410.
  EXPECT_EQ(box.rect.y, 720 - 160 - 150);
  EXPECT_EQ(box.rect.width, 400);
  EXPECT_EQ(box.rect.height, 150);
  EXPECT_EQ(box.style.fontSize, 40);
  EXPECT_EQ(box.style.alignment, TextAlign::MiddleCenter);
  EXPECT_EQ(box.style.background.a, GuiStyle{}.background.a) << "the default box style";

  Run(1.9f);
  EXPECT_TRUE(Manager().errorShowing());
  Run(0.2f);
  EXPECT_FALSE(Manager().errorShowing());
  engine.Frame(kDt);
  EXPECT_TRUE(engine.system<UiSystem>().guiBoxes().empty());
  // Longer than a whole video, so a reward that merely came late would be seen too.
  Run(6);
  EXPECT_TRUE(probe.got.empty());
  EXPECT_FALSE(log.Has("Closed rewarded from: DemoAds -> Completed True"));
}

TEST_F(AdsManagerTest, WithoutAManagerARequestIsDroppedWithAWarning) {
  // No scene with a manager has been loaded here, so the static call finds no instance and returns
  // false.
  EXPECT_FALSE(AdsManager::RequestRewardedVideo(3));
  EXPECT_TRUE(
      log.Has(LogLevel::Warning, "No AdsManager: the rewarded video of kind 3 was not requested"));
  RewardEvents::RequestVideo(2);  // the platform screens' way in: nobody installed a requester
  EXPECT_FALSE(AdsManager::RewardedVideoOnScreen());
}

TEST_F(AdsManagerTest, ThePlatformScreensAskThroughTheManager) {
  ReachMainMenu();
  RewardProbe& probe = Probe();
  // The same call that does nothing without a manager now reaches one, and the reward returns
  // through the usual events.
  RewardEvents::RequestVideo(5);
  EXPECT_TRUE(AdsManager::RewardedVideoOnScreen());
  WatchToTheEnd();
  EXPECT_EQ(probe.got, std::vector<int>{5});
}

// --- Links ---

TEST_F(AdsManagerTest, LinksOpenTheGamesAddressesThroughTheLinkService) {
  ReachMainMenu();
  Manager().OnRateUs();
  Manager().OnMoreGames();
  Manager().PrivacyPolicy();
  // Expected addresses are taken from the link service's own settings, so changing them there
  // needs no change here.
  const LinkSettings& s = links.settings();
  EXPECT_TRUE(log.Has("Open link: " + s.storePagePrefix + "com.example.test"));
  EXPECT_TRUE(log.Has("Open link: " + s.moreGames));
  EXPECT_TRUE(log.Has("Open link: " + s.privacyPolicy));
  Manager().privacyPolicy = "javascript:alert(1)";
  Manager().PrivacyPolicy();
  EXPECT_FALSE(log.Has("Open link: javascript:alert(1)")) << "only http and https open";
}

}  // namespace
}  // namespace hg::test
