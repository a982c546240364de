/*
 * Checks the ad service: how rewarded videos and interstitials open, close and report back, what
 * the panel shows meanwhile, and how the consent answer is kept. A request hands over a callback,
 * ticks advance the ad, and the callback arrives in a later tick. AdHarness ticks by hand and
 * records callbacks with their times, while the engine and panel tests let Engine::Frame drive the
 * service. The consent tests build a second service on the same folder to act as a restart.
 */
#include "core/services/ad_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"
#include "core/services/ad_panel_view.h"
#include "core/services/scoped_global.h"
#include "core/ui/button.h"
#include "core/ui/text.h"
#include "tests/core_services/temp_folder.h"

namespace hg::test {
namespace {

constexpr float kDt = 1.0f / 60;

struct Closed {
  bool completed = false;
  std::string advertiser;
  double at = 0;  // service seconds ticked when the callback ran
};

/// Drives a service by hand (no engine) and records its callbacks with the time they came.
class AdHarness {
 public:
  explicit AdHarness(AdServiceSettings settings = {}) : ads(std::move(settings)) {}

  // The callback captures this harness, so the harness must stay in place while an ad is pending.
  RewardedVideoClosed Rewarded() {
    return [this](bool completed, const std::string& advertiser) {
      closed.push_back({completed, advertiser, now});
    };
  }
  InterstitialClosed Interstitial() {
    // Interstitial callbacks carry no completion flag, so the record always says true.
    return [this](const std::string& advertiser) { closed.push_back({true, advertiser, now}); };
  }
  void Run(double seconds) {
    // Runs whole ticks until the time is reached and may overshoot by part of one; Run(kDt) gives
    // exactly one tick.
    for (double end = now + seconds; now < end;) {
      // Advanced before the tick, so a callback's time includes the tick it came in.
      now += kDt;
      ads.Tick(kDt);
    }
  }

  AdService ads;
  std::vector<Closed> closed;
  double now = 0;
};

struct ModeCase {
  const char* name;
  AdFillMode mode;
  bool rewarded;
  // With 0 the test returns early, and the two fields below are not compared.
  size_t callbacks;
  bool completed;
  double closes_near;  // seconds after the request
};

class AdModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(AdModeTest, EachModeGivesItsCallbacksExactlyOnce) {
  const ModeCase& c = GetParam();
  AdServiceSettings settings;
  settings.mode = c.mode;
  AdHarness h(settings);
  if (c.rewarded) {
    h.ads.ShowRewardedVideo(h.Rewarded());
  } else {
    h.ads.ShowInterstitial(h.Interstitial());
  }
  h.Run(kDt);
  EXPECT_TRUE(h.closed.empty()) << "no callback in the frame of the request";
  // Far longer than the 5 s of an ad, so a repeated callback would be counted too.
  h.Run(12);
  ASSERT_EQ(h.closed.size(), c.callbacks);
  EXPECT_FALSE(h.ads.panel().visible());
  if (c.callbacks == 0) return;
  EXPECT_EQ(h.closed[0].completed, c.completed);
  EXPECT_EQ(h.closed[0].advertiser, "DemoAds");
  // The request was made at time 0, so the recorded time is the ad's duration; three ticks allow
  // 0.05 s.
  EXPECT_NEAR(h.closed[0].at, c.closes_near, 3 * kDt);
}

// Under the default settings a filled ad closes after about 5 s and a skipped one after about 1 s.
// A skipped video reports that it was not completed.
const ModeCase kModes[] = {
    {"FillVideoCompletes", AdFillMode::Fill, true, 1, true, 5},
    {"SkipVideoClosesEarly", AdFillMode::Skip, true, 1, false, 1},
    {"NoFillVideoSilent", AdFillMode::NoFill, true, 0, false, 0},
    {"FillInterstitialClosesItself", AdFillMode::Fill, false, 1, true, 5},
    {"SkipInterstitialClosesEarly", AdFillMode::Skip, false, 1, true, 1},
    {"NoFillInterstitialSilent", AdFillMode::NoFill, false, 0, false, 0},
};
INSTANTIATE_TEST_SUITE_P(Modes, AdModeTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdServiceTest, SecondRewardedRequestIsQueuedAndEachVideoGetsOneCallback) {
  AdHarness h;
  std::vector<int> order;
  // The sign records the outcome: 1 for a completed video, -1 for a forfeited one.
  h.ads.ShowRewardedVideo([&](bool done, const std::string&) { order.push_back(done ? 1 : -1); });
  h.Run(2);
  h.ads.ShowRewardedVideo([&](bool done, const std::string&) { order.push_back(done ? 2 : -2); });
  EXPECT_EQ(h.ads.panel().kind, AdPanelKind::RewardedVideo);
  // The video on screen does not count as queued; only the second request does.
  EXPECT_EQ(h.ads.queued(), 1u);
  // Now at 6 s: the first video ended near 5 s, and the second runs until about 10 s.
  h.Run(4);
  EXPECT_EQ(order, (std::vector<int>{1}));
  EXPECT_EQ(h.ads.panel().kind, AdPanelKind::RewardedVideo) << "the second video follows";
  h.Run(10);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(AdServiceTest, RequestsBeyondTheQueueLimitAreAnsweredNotLost) {
  AdHarness h;
  // One video may be showing and kMaxQueued waiting, so the last request cannot fit.
  const size_t requests = AdService::kMaxQueued + 2;
  std::vector<int> calls(requests, 0);
  std::vector<int> completed(requests, 0);
  for (size_t i = 0; i < requests; ++i) {
    h.ads.ShowRewardedVideo([&, i](bool done, const std::string&) {
      ++calls[i];
      completed[i] += done ? 1 : 0;
    });
  }
  // Too short for any 5 s video to finish, so an answer by now can only be a refusal.
  h.Run(1);
  EXPECT_EQ(calls[requests - 1], 1) << "refused at once";
  EXPECT_EQ(completed[requests - 1], 0);
  // Allows 5.5 s per request, the 5 s of a video and some slack between two.
  h.Run(5.5 * requests);
  EXPECT_EQ(calls, std::vector<int>(requests, 1));
  EXPECT_EQ(completed[0], 1);
  EXPECT_EQ(completed[AdService::kMaxQueued - 1], 1);
}

TEST(AdServiceTest, ASecondInterstitialWhileOneIsUpIsDropped) {
  AdHarness h;
  h.ads.ShowInterstitial(h.Interstitial());
  h.ads.ShowInterstitial(h.Interstitial());
  h.Run(1);
  h.ads.ShowInterstitialFrom(1);
  // Long enough for another 5 s ad, so a request that was queued instead of dropped would add a
  // second callback.
  h.Run(12);
  EXPECT_EQ(h.closed.size(), 1u);
}

TEST(AdServiceTest, ClosePanelRespectsTheDelayAndForfeitsAnUnfinishedVideo) {
  AdServiceSettings settings;
  settings.interstitialSeconds = 0;  // waits for the close button
  AdHarness h(settings);
  h.ads.ShowInterstitial(h.Interstitial());
  h.Run(0.5);
  ASSERT_EQ(h.ads.panel().kind, AdPanelKind::Interstitial);
  EXPECT_FALSE(h.ads.panel().can_close);
  // Before the delay is over the call returns false and the panel stays up.
  EXPECT_FALSE(h.ads.ClosePanel());
  h.Run(30);
  EXPECT_TRUE(h.ads.panel().can_close) << "stays up until closed";
  EXPECT_TRUE(h.ads.ClosePanel());
  EXPECT_TRUE(h.closed.empty()) << "the callback waits for the next tick";
  h.Run(kDt);
  ASSERT_EQ(h.closed.size(), 1u);

  h.ads.ShowRewardedVideo(h.Rewarded());
  h.Run(2);
  EXPECT_TRUE(h.ads.panel().can_close);
  // 5 s of video less the 2 s already run. Closing is allowed by now, but the reward is not yet
  // earned.
  EXPECT_NEAR(h.ads.panel().seconds_left, 3, 2 * kDt);
  EXPECT_TRUE(h.ads.ClosePanel());
  // Runs past the video's natural end, so a late second callback would show in the count.
  h.Run(10);
  ASSERT_EQ(h.closed.size(), 2u);
  EXPECT_FALSE(h.closed[1].completed);
}

TEST(AdServiceTest, UnknownNetworkShowsNothing) {
  LogCapture log;
  AdHarness h;
  h.ads.ShowInterstitialFrom(7);
  h.Run(1);
  EXPECT_FALSE(h.ads.panel().visible());
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Ad network 7 does not exist; no ad shown"));
}

TEST(AdServiceTest, TheEngineDrivesCallbacksInALaterFrameEvenWhilePaused) {
  Engine engine;
  engine.set_timeScale(0);  // the pause screen asks for interstitials
  // The service is never handed to the engine; constructing it is enough for the frames to tick
  // it.
  AdService ads;
  int64_t requested_in = 0;
  int64_t closed_in = 0;
  engine.Frame(kDt);
  requested_in = engine.time().frameNumber;
  ads.ShowRewardedVideo([&](bool completed, const std::string&) {
    EXPECT_TRUE(completed);
    closed_in = engine.time().frameNumber;
  });
  // 0 means not closed yet; the loop gives up after 6 s of frames, one second more than the video
  // needs.
  for (int i = 0; i < 6 * 60 && closed_in == 0; ++i) engine.Frame(kDt);
  // 5 s are 300 frames, less 3 for rounding, so the callback must come at least 298 frames after
  // the request.
  EXPECT_GT(closed_in, requested_in + 5 * 60 - 3);
}

TEST(AdPanelViewTest, ThePanelFollowsTheServiceAndItsCloseButtonClosesIt) {
  Engine engine;
  AdService ads;
  // The view is never given the service and reaches it through this global. Declared after the
  // service, it is undone before the service is destroyed.
  ScopedGlobal<AdService> global(ads);
  auto* view = engine.CreateObject("Front end").Add<AdPanelView>();
  engine.Frame(kDt);
  EXPECT_FALSE(view->panel()->activeFlag());
  ads.ShowRewardedVideo([](bool, const std::string&) {});
  for (int i = 0; i < 90; ++i) engine.Frame(kDt);  // about 1.5 s of the video
  ASSERT_TRUE(view->panel()->activeFlag());
  // 5 s less about 1.5 s leaves 3.5 s, which the label rounds up to 4.
  EXPECT_EQ(view->label()->text, "Video by DemoAds\nReward in 4 s");
  EXPECT_TRUE(view->closeButton()->Press());
  engine.Frame(kDt);
  engine.Frame(kDt);
  EXPECT_FALSE(view->panel()->activeFlag());
  EXPECT_FALSE(ads.panel().visible());
}

TEST(AdConsentTest, TheAnswerSurvivesARestartAndDeletingAllPrefs) {
  TempFolder folder;
  PrefsStore prefs;
  ScopedGlobalPrefs scoped(prefs);
  AdServiceSettings settings;
  settings.dataFolder = folder.path();
  {
    // The block ends this service's life, so the next one has only the stored answer to go by.
    AdService first(settings);
    EXPECT_FALSE(first.IsUserConsentSet());
    EXPECT_TRUE(first.SetUserConsent(false));
    EXPECT_TRUE(first.IsUserConsentSet());
  }
  prefs.SetInt("Currency", 5);
  // Consent must survive this, so it cannot be kept among the prefs.
  prefs.DeleteAll();
  AdService restarted(settings);
  EXPECT_TRUE(restarted.IsUserConsentSet());
  // A refusal is an answer too: set and false differs from not set.
  EXPECT_FALSE(restarted.UserConsent());
  restarted.SetUserConsent(true);
  EXPECT_TRUE(AdService(settings).UserConsent());
}

TEST(AdConsentTest, ADamagedFileAsksAgainAndAFailedWriteIsReported) {
  TempFolder folder;
  LogCapture log;
  // The temporary stream closes at the end of the statement, so the cut-off JSON is on disk before
  // the service reads it.
  std::ofstream(folder.File("ad_consent.json")) << "{\"consent\": tr";
  AdServiceSettings settings;
  settings.dataFolder = folder.path();
  AdService damaged(settings);
  // An unreadable file counts as no answer and leaves one log entry.
  EXPECT_FALSE(damaged.IsUserConsentSet());
  EXPECT_EQ(log.entries().size(), 1u);

  std::ofstream(folder.File("plain_file")) << "x";
  settings.dataFolder = folder.File("plain_file") + "/sub";  // cannot become a folder
  AdService unwritable(settings);
  // False reports the failed write only; the answer itself is kept in memory.
  EXPECT_FALSE(unwritable.SetUserConsent(true));
  EXPECT_TRUE(unwritable.IsUserConsentSet()) << "the answer holds for this run";
  EXPECT_EQ(log.entries().back().level, LogLevel::Error);
}

TEST(AdSettingsTest, ModeNamesOfTheRunner) {
  EXPECT_EQ(ParseAdFillMode("fill"), AdFillMode::Fill);
  EXPECT_EQ(ParseAdFillMode("nofill"), AdFillMode::NoFill);
  EXPECT_EQ(ParseAdFillMode("skip"), AdFillMode::Skip);
  // Names are case-sensitive, and an unknown or empty one gives no mode instead of a default.
  EXPECT_EQ(ParseAdFillMode("Fill"), std::nullopt);
  EXPECT_EQ(ParseAdFillMode(""), std::nullopt);
}

}  // namespace
}  // namespace hg::test
