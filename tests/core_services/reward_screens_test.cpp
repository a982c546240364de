/*
 * Checks the daily and timed reward screens against a clock the tests move by hand. The fixture
 * makes WallClock read its own number, so adding seconds to it is how hours and days pass. Claims
 * leave the screens through static events, and the listener, joined while enabled, records the
 * prize index of each. The timed screen also reacts to reward events raised by kind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"
#include "core/services/daily_rewards.h"
#include "core/services/reward_events.h"
#include "core/services/timed_rewards.h"
#include "core/services/wall_clock.h"

namespace hg::test {
namespace {

/// Stands in for the game's integration components: credits each claimed prize.
class PrizeListener : public GameComponent {
 public:
  std::vector<int> daily;
  std::vector<int> timed;
  void OnDaily(int index) { daily.push_back(index); }
  void OnTimed(int index) { timed.push_back(index); }
  // The events are static and not tied to one listener, so each Join here needs the matching Leave
  // in OnDisabled; without it a disabled listener would still be credited.
  void OnEnabled() override {
    DailyRewards::OnClaimPrize().Join(this, &PrizeListener::OnDaily);
    TimedRewards::OnClaimPrize().Join(this, &PrizeListener::OnTimed);
  }
  void OnDisabled() override {
    DailyRewards::OnClaimPrize().Leave(this, &PrizeListener::OnDaily);
    TimedRewards::OnClaimPrize().Leave(this, &PrizeListener::OnTimed);
  }
};

class RewardScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda reads the member at each call, so later changes to it count at once. It captures
    // the fixture, which is why TearDown has to take it out again.
    WallClock::SetForTesting([this] { return now; });
  }
  void TearDown() override { WallClock::SetForTesting(nullptr); }

  template <class Screen>
  Screen* Make(const char* name) {
    SceneObject& o = engine.CreateObject(name);
    auto* screen = o.Add<Screen>();
    screen->prizes = {{"Coins", 100}, {"Coins", 250}, {"Gems", 5}};
    return screen;
  }

  int64_t now = 1'700'000'000;  // a fixed moment, in UTC seconds
  // Order matters: members go in reverse, so the engine and its components are destroyed while the
  // preferences store still exists. The listener's initialiser needs the engine, so it comes last.
  PrefsStore prefs;
  ScopedGlobalPrefs scoped{prefs};
  Engine engine;
  PrizeListener* listener = engine.CreateObject("Listener").Add<PrizeListener>();
};

TEST_F(RewardScreensTest, DailyClaimsPassThePrizeIndexOncePerDayInOrder) {
  DailyRewards* daily = Make<DailyRewards>("Daily");
  EXPECT_EQ(DailyRewards::Instance(), daily);
  daily->Claim();
  daily->Claim();
  EXPECT_EQ(listener->daily, (std::vector<int>{0}));
  EXPECT_EQ(daily->GetPrize(0)->amount, 100);
  EXPECT_EQ(daily->GetPrize(3), nullptr);
  // Days one and two give prizes 1 and 2; on day three the list of three is used up and index 0
  // comes round again.
  for (int day = 1; day <= 3; ++day) {
    now += 24 * 60 * 60;
    daily->Claim();
  }
  EXPECT_EQ(listener->daily, (std::vector<int>{0, 1, 2, 0})) << "starts over after the last";
}

TEST_F(RewardScreensTest, ListenersThatLeftGetNothingAndASecondScreenRemovesItself) {
  DailyRewards* daily = Make<DailyRewards>("Daily");
  listener->set_enabled(false);
  // The claim is spent although nobody hears it, so a full day has to pass before the next one can
  // pay.
  daily->Claim();
  EXPECT_TRUE(listener->daily.empty());
  listener->set_enabled(true);
  now += 24 * 60 * 60;
  daily->Claim();
  EXPECT_EQ(listener->daily.size(), 1u) << "joined once, credited once";

  Make<DailyRewards>("Daily copy");
  engine.Frame(0.02f);
  EXPECT_EQ(DailyRewards::Instance(), daily);
  // The object itself stays in the scene; what the second screen removes is its component.
  EXPECT_EQ(engine.Find("Daily copy")->Find<DailyRewards>(), nullptr);
}

TEST_F(RewardScreensTest, TimedRewardWaitsForItsTimerAndAnswersRewardKindsTwoAndFive) {
  TimedRewards* timed = Make<TimedRewards>("Timed");
  timed->Claim();
  ASSERT_EQ(listener->timed.size(), 1u);
  // Which of the three prizes comes is left to the screen, so the test takes the index from the
  // listener and compares against that.
  const int first = listener->timed[0];
  EXPECT_EQ(first, timed->lastPrize());
  EXPECT_FALSE(timed->CanClaim());
  EXPECT_EQ(timed->SecondsLeft(), 4 * 60 * 60);

  RewardEvents::Raise(RewardEvents::kDoubleCash);
  RewardEvents::Raise(RewardEvents::kDoubleCash);
  EXPECT_EQ(listener->timed, (std::vector<int>{first, first})) << "doubled once";

  // The four-hour timer is still running here, and this kind pays regardless. Kinds the screen
  // does not answer, such as the two raised next, add nothing.
  RewardEvents::Raise(RewardEvents::kRandom);
  EXPECT_EQ(listener->timed.size(), 3u) << "given without waiting";
  RewardEvents::Raise(RewardEvents::kCoins);
  RewardEvents::Raise(0);
  EXPECT_EQ(listener->timed.size(), 3u);

  timed->set_enabled(false);
  RewardEvents::Raise(RewardEvents::kRandom);
  EXPECT_EQ(listener->timed.size(), 3u) << "left when disabled";
  timed->set_enabled(true);

  now += 4 * 60 * 60;
  EXPECT_TRUE(timed->CanClaim());
  // The last claim now lies about ten days in the future; waiting for the clock to catch up would
  // take that long, so a claim ahead of the clock must not block.
  now -= 10 * 24 * 60 * 60;  // the clock turned back must not lock the player out
  EXPECT_TRUE(timed->CanClaim());
}

TEST_F(RewardScreensTest, WatchButtonsAskTheInstalledRequesterForTheirKind) {
  TimedRewards* timed = Make<TimedRewards>("Timed");
  std::vector<int> asked;
  RewardEvents::SetRequester([&](int kind) { asked.push_back(kind); });
  timed->WatchVideoToDouble();
  timed->WatchVideoForReward();
  // The requester refers to a local vector, so it is removed before the test returns.
  RewardEvents::SetRequester(nullptr);
  EXPECT_EQ(asked, (std::vector<int>{2, 5}));
}

}  // namespace
}  // namespace hg::test
