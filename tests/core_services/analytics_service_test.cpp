/*
 * Checks the analytics service: the dependency check that decides whether it is available, the
 * collection switch, and the event file with one JSON object per line. The check reports its
 * status through a callback in a later tick, and events are written only after status 0 and while
 * collection is on. Two tests start it as the game does and run engine frames; the last ticks by
 * hand and reads the file back.
 */
#include "core/services/analytics_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/scene/engine.h"
#include "tests/core_services/temp_folder.h"

namespace hg::test {
namespace {

constexpr float kDt = 1.0f / 60;

std::vector<nlohmann::json> ReadLines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    // With exceptions off, a broken line gives a discarded value, so the check below can report
    // its text and reading goes on.
    out.push_back(nlohmann::json::parse(line, nullptr, false));
    EXPECT_FALSE(out.back().is_discarded()) << line;
  }
  return out;
}

/// What the game's initializer does: check, then switch collection on for status 0.
void StartLikeTheGame(AnalyticsService& analytics, int& status, int64_t& done_in, Engine& engine) {
  // The callback holds references to the caller's variables, which must live until it has run.
  analytics.CheckAndFixDependencies([&](int s) {
    status = s;
    done_in = engine.time().frameNumber;
    if (s == 0) {
      EXPECT_EQ(analytics.DefaultInstance().name, "[DEFAULT]");
      analytics.SetAnalyticsCollectionEnabled(true);
    }
  });
}

TEST(AnalyticsTest, StatusZeroEnablesCollectionOnALaterFrame) {
  Engine engine;
  AnalyticsService analytics;
  // -1 stands for not called yet, since 0 is a real result.
  int status = -1;
  int64_t done_in = 0;
  engine.Frame(kDt);
  StartLikeTheGame(analytics, status, done_in, engine);
  EXPECT_EQ(status, -1) << "never inside the call";
  for (int i = 0; i < 3; ++i) engine.Frame(kDt);
  EXPECT_EQ(status, 0);
  EXPECT_GT(done_in, 1);
  EXPECT_TRUE(analytics.available());
  EXPECT_TRUE(analytics.collectionEnabled());
}

TEST(AnalyticsTest, AFailureStatusLeavesCollectionOffAndWritesNothing) {
  TempFolder folder;
  Engine engine;
  // The second setting is the status that the check will report.
  AnalyticsService analytics({folder.path(), 2});
  int status = -1;
  int64_t done_in = 0;
  StartLikeTheGame(analytics, status, done_in, engine);
  for (int i = 0; i < 3; ++i) engine.Frame(kDt);
  EXPECT_EQ(status, 2);
  EXPECT_FALSE(analytics.available());
  EXPECT_FALSE(analytics.collectionEnabled());
  analytics.SetAnalyticsCollectionEnabled(true);  // even when switched on regardless
  analytics.LogEvent("level_start");
  EXPECT_EQ(analytics.eventsLogged(), 0);
  EXPECT_FALSE(std::ifstream(analytics.eventFilePath()).good());
}

TEST(AnalyticsTest, EventsAreWrittenOnlyWhileCollectingAsJsonLines) {
  TempFolder folder;
  // The subfolder does not exist yet, so the service has to create it before it can write.
  AnalyticsService analytics({folder.path() + "/data", 0});
  analytics.CheckAndFixDependencies([](int) {});
  analytics.Tick(kDt);
  analytics.Tick(kDt);
  ASSERT_TRUE(analytics.available());
  analytics.LogEvent("before_on");
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.LogEvent("menu_open");
  analytics.LogEvent("shop", "item", "say \"hi\"\nnext line");
  analytics.LogEvent("score", "points", 120.5);
  // The byte 0xff is never valid UTF-8, and the JSON library by default throws when writing such
  // text; the event must still give a readable line.
  analytics.LogEvent("bad\xff utf8");
  analytics.SetAnalyticsCollectionEnabled(false);
  analytics.LogEvent("after_off");

  const std::vector<nlohmann::json> lines = ReadLines(analytics.eventFilePath());
  // Six events were logged, less the one before switching on and the one after switching off.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["name"], "menu_open");
  EXPECT_FALSE(lines[0].contains("param"));
  EXPECT_TRUE(lines[0]["time"].is_number());
  EXPECT_EQ(lines[1]["param"], "item");
  // The line break is escaped in the file, so the event still takes one line and returns
  // unchanged.
  EXPECT_EQ(lines[1]["value"], "say \"hi\"\nnext line");
  EXPECT_EQ(lines[2]["param"], "points");
  EXPECT_DOUBLE_EQ(lines[2]["value"].get<double>(), 120.5);
  EXPECT_TRUE(lines[3]["name"].is_string());
}

}  // namespace
}  // namespace hg::test
