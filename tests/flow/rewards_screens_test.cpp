/*
 * Tests the components that turn a watched video, a claimed prize or an analytics start into
 * stored numbers and log lines. Each test builds its objects in the fixture's engine, drives them
 * by direct calls or stepped frames, and reads the outcome from the memory-only prefs, the
 * captured log or the analytics service. The free coins test first walks through the opening
 * scene, because its videos need the live AdsManager and a stored consent; the other tests load no
 * scene. Balance sums are expected to stop at the top of the 32-bit range.
 */
#include <cstdint>
#include <limits>
#include <string>

#include "core/services/daily_rewards.h"
#include "core/services/timed_rewards.h"
#include "flow/analytics_event.h"
#include "flow/analytics_initializer.h"
#include "flow/daily_reward_integration.h"
#include "flow/free_coins_offer.h"
#include "flow/watch_video_for_reward.h"
#include "tests/flow/rewards_fixture.h"

namespace hg::test {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class RewardScreensTest : public RewardsTest {
 protected:
  // The answer has to be stored before "First" loads, so that the manager finds it at start.
  // Run(5.1f) steps 326 frames (5.1 * 64 = 326.4, rounded), about 5.09 s, by which time the move
  // to the main menu must be done.
  void StartWithConsent() {
    StoreConsent(true);
    Load("First");
    Run(5.1f);
    ASSERT_EQ(Scene(), "MainMenu");
  }
};

// --- Free coins and loot money for videos ---

TEST_F(RewardScreensTest, TheFreeCoinsOfferPaysAgainAfterBeingHiddenAndShown) {
  StartWithConsent();
  FreeCoinsOffer& offer = *engine.CreateObject("Offer").Add<FreeCoinsOffer>();
  offer.WatchRewardedVideoforCoins();
  // 5.25 s is exactly 336 frames, and the video must have ended and paid within them.
  Run(5.25f);
  EXPECT_EQ(prefs.GetInt("Currency"), 50);

  offer.sceneObject().SetActive(false);
  // Fires the manager's reward event by hand while the offer is hidden. An offer still listening
  // would raise the balance to 100 here.
  AdsManager::RewardCoins().Fire();
  EXPECT_EQ(prefs.GetInt("Currency"), 50) << "a hidden offer takes no part";
  offer.sceneObject().SetActive(true);
  offer.WatchRewardedVideoforCoins();
  Run(5.25f);
  EXPECT_EQ(prefs.GetInt("Currency"), 100);
  // One line for each paid video. An offer that listened twice after being shown again would log a
  // third line and pay 150 in total.
  EXPECT_EQ(log.Count("50 Coins Reward"), 2);
}

// One starting balance, used for both currencies, and the value each must have after a reward of
// 50.
struct BalanceCase {
  const char* name;
  int32_t before;
  int32_t after;
};

class SaturationTest : public RewardScreensTest,
                       public ::testing::WithParamInterface<BalanceCase> {};

// Calls the reward methods directly, with no ad or manager, so that just the addition is tested.
// RewardCoins100 is expected to add 50, whatever its name says.
TEST_P(SaturationTest, VideoRewardsHoldBalancesToTheIntRange) {
  prefs.SetInt("Currency", GetParam().before);
  prefs.SetInt("Gold", GetParam().before);
  FreeCoinsOffer& offer = *engine.CreateObject("Offer").Add<FreeCoinsOffer>();
  WatchVideoForReward& video = *engine.CreateObject("Video").Add<WatchVideoForReward>();
  video.RewardAmount = 50;
  offer.RewardCoins100();
  video.GetCoinsReward();
  EXPECT_EQ(prefs.GetInt("Currency"), GetParam().after);
  EXPECT_EQ(prefs.GetInt("Gold"), GetParam().after);
}

// "just_below" lands exactly on the maximum, while "would_wrap" would pass it by 40 and is held
// there. "negative" shows that a debt is not first raised to zero: -20 + 50 = 30.
INSTANTIATE_TEST_SUITE_P(Balances, SaturationTest,
                         ::testing::Values(BalanceCase{"empty", 0, 50},
                                           BalanceCase{"just_below", kMax - 50, kMax},
                                           BalanceCase{"would_wrap", kMax - 10, kMax},
                                           BalanceCase{"full", kMax, kMax},
                                           BalanceCase{"negative", -20, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Daily and timed prizes to the balances ---

TEST_F(RewardScreensTest, ClaimedPrizesAreLoggedCreditedAndSaved) {
  SceneObject& menu = engine.CreateObject("Menu");
  DailyRewards& daily = *menu.Add<DailyRewards>();
  daily.prizes = {{"Coins", 25}, {"Coins", 40}};
  TimedRewards& timed = *menu.Add<TimedRewards>();
  timed.prizes = {{"Chest", 7}};
  menu.Add<IntegrationDailyRewards>();
  menu.Add<IntegrationTimedRewards>();
  prefs.SetInt("Currency", 5);
  // Drops whatever the set-up logged, since the whole log is compared below.
  log.Clear();

  // The first claim pays the first prize, 5 + 25 = 30; the 40 is not touched.
  daily.Claim();
  EXPECT_EQ(prefs.GetInt("Currency"), 30);
  timed.GiveRewardNow();
  EXPECT_EQ(prefs.GetInt("MY_REWARD_KEY"), 7);
  EXPECT_EQ(prefs.GetInt("Currency"), 30) << "timed prizes go to their own key";
  const std::vector<std::string> texts = log.Texts();
  // Name and amount are logged as separate lines, in the order the prizes were given.
  const std::vector<std::string> expected = {"Coins", "25", "Chest", "7"};
  EXPECT_EQ(texts, expected);

  // Hidden integrations credit nothing; shown again they do.
  menu.Find<IntegrationTimedRewards>()->set_enabled(false);
  timed.GiveRewardNow();
  EXPECT_EQ(prefs.GetInt("MY_REWARD_KEY"), 7);
  menu.Find<IntegrationTimedRewards>()->set_enabled(true);
  timed.GiveRewardNow();
  // 7 + 7: the prize given while the integration was disabled is not made up for later.
  EXPECT_EQ(prefs.GetInt("MY_REWARD_KEY"), 14);
}

// The list holds a single prize, number 0, so 3 lies past its end and -1 before its start. Both
// must be refused before the list is indexed.
TEST_F(RewardScreensTest, AClaimWithAnUnknownPrizeNumberCreditsNothing) {
  SceneObject& menu = engine.CreateObject("Menu");
  menu.Add<DailyRewards>()->prizes = {{"Coins", 25}};
  IntegrationDailyRewards& integration = *menu.Add<IntegrationDailyRewards>();
  integration.OnClaimPrize(3);
  integration.OnClaimPrize(-1);
  EXPECT_EQ(prefs.GetInt("Currency"), 0);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Daily rewards: no prize number 3; nothing was credited"));
}

// kMax - 1 + 1000 does not fit in 32 bits; the balance must gain 1 and stop.
TEST_F(RewardScreensTest, APrizeNearTheTopOfTheRangeSaturates) {
  SceneObject& menu = engine.CreateObject("Menu");
  DailyRewards& daily = *menu.Add<DailyRewards>();
  daily.prizes = {{"Coins", 1000}};
  menu.Add<IntegrationDailyRewards>();
  prefs.SetInt("Currency", kMax - 1);
  daily.Claim();
  EXPECT_EQ(prefs.GetInt("Currency"), kMax);
}

// --- Analytics ---

TEST_F(RewardScreensTest, AnalyticsStartsOnceAndSwitchesCollectionOnWhenAvailable) {
  SceneObject& first = engine.CreateObject("Analytics");
  first.Add<AnalyticsInitializer>();
  EXPECT_TRUE(first.survivesSceneChange());
  Run(0.1f);
  EXPECT_TRUE(analytics.collectionEnabled());

  SceneObject& second = engine.CreateObject("MoreAnalytics");
  // The Ref turns empty once the object is destroyed, which makes it the thing to check after the
  // frame; the plain reference `second` must not be used from there on.
  Ref<SceneObject> second_ref(&second);
  second.Add<AnalyticsInitializer>();
  engine.Frame(kDt);
  EXPECT_FALSE(second_ref);
  EXPECT_EQ(AnalyticsInitializer::live(), first.Find<AnalyticsInitializer>());

  AnalyticsEvent& event = *engine.CreateObject("Event").Add<AnalyticsEvent>();
  event.eventName = "menu_opened";
  event.set_enabled(false);
  // Counted while the component is disabled, so events sent by adding it stay out of the sums
  // below.
  const int before = analytics.eventsLogged();
  event.set_enabled(true);
  event.sceneObject().SetActive(false);
  event.sceneObject().SetActive(true);
  EXPECT_EQ(analytics.eventsLogged(), before + 2) << "one event each time it is enabled";
  first.Find<AnalyticsInitializer>()->LogEventWithNumber("score", "points", 1.5f);
  first.Find<AnalyticsInitializer>()->LogEventWithString("shop", "item", "lamp");
  first.Find<AnalyticsInitializer>()->LogEvent("quit");
  // Two events from enabling plus three direct calls, one of each kind.
  EXPECT_EQ(analytics.eventsLogged(), before + 5);
}

// The status is configured before the initializer is added, so it is already in place when the
// frames run. Collection must then stay off, and the error must carry the number.
TEST_F(RewardScreensTest, MissingAnalyticsDependenciesLogAnErrorAndTheGameGoesOn) {
  AnalyticsSettings settings;
  settings.dependencyStatus = 3;
  analytics.Configure(settings);
  engine.CreateObject("Analytics").Add<AnalyticsInitializer>();
  Run(0.1f);
  EXPECT_FALSE(analytics.collectionEnabled());
  EXPECT_TRUE(log.Has(LogLevel::Error, "Could not resolve all analytics dependencies: 3"));
}

}  // namespace
}  // namespace hg::test
