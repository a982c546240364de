/*
 * Covers operations scheduled by name to run after a delay. Recorder components write each hook
 * and operation into the shared Calls() list, and the tests step the engine with fixed frames and
 * search that list for Ping. Delays count in scaled time, and a call ends by running, by being
 * cancelled or with its object.
 */
#include <gtest/gtest.h>

#include "core/log/log.h"
#include "tests/core_runtime/recorder.h"

namespace hg::test {
namespace {

using Strings = std::vector<std::string>;
constexpr float kDt = 0.1f;

class DelayedCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestKinds();
    Calls().clear();
  }
  // Copies the entries from index skip onward; skip must not exceed the current size.
  std::vector<std::string> CallsAfter(size_t skip) const {
    return {Calls().begin() + static_cast<std::ptrdiff_t>(skip), Calls().end()};
  }
  Engine engine;
};

TEST_F(DelayedCallTest, RunInDueOrderInScaledTime) {
  SceneObject& o = engine.CreateObject("O");
  Recorder* a = AddRecorder(o, "a");
  Recorder* b = AddRecorder(o, "b");
  // Scheduled in the reverse of their due order, so the expected result can't come from scheduling
  // order.
  a->CallLater("Ping", 0.35f);
  b->CallLater("Ping", 0.15f);
  engine.set_timeScale(0);
  // Ten frames would add up to a full second, past both delays, but at scale 0 none of it counts.
  for (int i = 0; i < 10; ++i) engine.Frame(kDt);
  engine.set_timeScale(1);
  // Frames reach scaled 0.1, 0.2, 0.3, 0.4: b falls due in the second, a in the fourth.
  std::vector<std::string> pings;
  for (int i = 0; i < 5; ++i) {
    const size_t before = Calls().size();
    engine.Frame(kDt);
    // Looks only at entries added by this frame, and tags each ping with the frame's index.
    for (size_t k = before; k < Calls().size(); ++k) {
      if (Calls()[k].find("Ping") != std::string::npos)
        pings.push_back(Calls()[k] + "@" + std::to_string(i));
    }
  }
  EXPECT_EQ(pings, (Strings{"b.Ping@1", "a.Ping@3"}));
  EXPECT_FALSE(a->IsCallPending("Ping"));
}

TEST_F(DelayedCallTest, CancelledByDestructionAndByName) {
  SceneObject& o = engine.CreateObject("O");
  Recorder* a = AddRecorder(o, "a");
  SceneObject& p = engine.CreateObject("P");
  Recorder* b = AddRecorder(p, "b");
  // The object goes at about 0.1 and the call is due at 0.25, so it must be dropped with its
  // component. The five frames below reach 0.5, well past both delays.
  a->CallLater("Ping", 0.25f);  // after the destruction at the end of the first frame
  b->CallLater("Ping", 0.25f);
  EXPECT_TRUE(b->IsCallPending("Ping"));
  b->CancelCalls("Ping");
  engine.Destroy(o);
  const size_t skip = Calls().size();
  for (int i = 0; i < 5; ++i) engine.Frame(kDt);
  for (const std::string& c : CallsAfter(skip)) EXPECT_EQ(c.find("Ping"), std::string::npos) << c;
}

TEST_F(DelayedCallTest, MissingNameLogsAnErrorAndSchedulesNothing) {
  // Created before the calls so that it catches their messages. Each rejected name logs one entry,
  // which makes two.
  LogCapture log;
  SceneObject& o = engine.CreateObject("O");
  Recorder* a = AddRecorder(o, "a");
  a->CallLater("NoSuchOperation", 0.1f);
  a->CallLater("Say", 0.1f);  // takes an argument: not callable by name
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
  EXPECT_FALSE(a->IsCallPending("NoSuchOperation"));
}

}  // namespace
}  // namespace hg::test
