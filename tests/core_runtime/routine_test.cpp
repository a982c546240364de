#include <gtest/gtest.h>

#include "tests/core_runtime/recorder.h"

namespace hg::test {
namespace {

using Strings = std::vector<std::string>;
constexpr float kDt = 0.1f;

class Stepper : public GameComponent {
 public:
  std::vector<std::string> log;
  Routine Steps(std::string name) {
    log.push_back(name + ":0");
    co_await NextFrame{};
    log.push_back(name + ":1");
    co_await NextFrame{};
    log.push_back(name + ":2");
  }
  Routine Scaled(float s) {
    co_await WaitSeconds{s};
    log.push_back("scaled");
  }
  Routine Real(float s) {
    co_await WaitRealSeconds{s};
    log.push_back("real");
  }
  Routine AtEndOfFrame(Ref<SceneObject> watched) {
    co_await EndOfFrame{};
    log.push_back(watched ? "present" : "absent");
  }
  Routine Until(const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    log.push_back("until");
  }
  Routine StopsItself() {
    log.push_back("before");
    StopAllCoroutines();
    log.push_back("same-step");  // the step in progress runs to its next wait
    co_await NextFrame{};
    log.push_back("never");
  }
};

// Starts its routines from Update, the way game code usually does.
class UpdateStarter : public GameComponent {
 public:
  std::vector<int64_t> resumed_frames;
  float wait = -1;  // < 0: next frame
  void Update() override {
    if (started_once) return;
    started_once = true;
    StartCoroutine(Wait());
  }
  Routine Wait() {
    if (wait < 0) {
      co_await NextFrame{};
    } else {
      co_await WaitSeconds{wait};
    }
    resumed_frames.push_back(engine().time().frameCount);
  }
  bool started_once = false;
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestKinds(); }
  Engine engine;
  SceneObject& object = engine.CreateObject("O");
  Stepper* stepper = object.AddComponent<Stepper>();
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCall) {
  stepper->StartCoroutine(stepper->Steps("a"));
  EXPECT_EQ(stepper->log, (Strings{"a:0"}));
  engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"a:0", "a:1"}));
  engine.Frame(kDt);
  engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"a:0", "a:1", "a:2"}));
  EXPECT_EQ(engine.routines().RunningCount(), 0);
}

TEST_F(RoutineTest, AWaitBegunInUpdateNeverEndsInThatFrame) {
  for (const float wait : {-1.0f, 0.0f}) {
    UpdateStarter* starter = engine.CreateObject("S").AddComponent<UpdateStarter>();
    starter->wait = wait;
    engine.Frame(kDt);  // Start, then Update starts the routine
    const int64_t begun = engine.time().frameCount;
    engine.Frame(kDt);
    EXPECT_EQ(starter->resumed_frames, (std::vector<int64_t>{begun + 1})) << "wait " << wait;
  }
}

TEST_F(RoutineTest, ScaledWaitsHaltAtTimeScaleZeroRealWaitsDoNot) {
  stepper->StartCoroutine(stepper->Scaled(0.25f));
  stepper->StartCoroutine(stepper->Real(0.25f));
  engine.set_timeScale(0);
  for (int i = 0; i < 5; ++i) engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"real"}));
  engine.set_timeScale(1);
  for (int i = 0; i < 3; ++i) engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"real", "scaled"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterDestructionTookEffect) {
  SceneObject& doomed = engine.CreateObject("Doomed");
  stepper->StartCoroutine(stepper->AtEndOfFrame(Ref<SceneObject>(&doomed)));
  engine.Destroy(doomed);
  engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"absent"}));
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstFrameTheConditionHolds) {
  bool flag = false;
  stepper->StartCoroutine(stepper->Until(&flag));
  engine.Frame(kDt);
  EXPECT_TRUE(stepper->log.empty());
  flag = true;
  engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"until"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsRoutinesDisablingTheComponentDoesNot) {
  stepper->StartCoroutine(stepper->Steps("a"));
  stepper->set_enabled(false);
  engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"a:0", "a:1"}));
  object.SetActive(false);
  engine.Frame(kDt);
  engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"a:0", "a:1"}));
  EXPECT_EQ(engine.routines().RunningCount(), 0);
}

TEST_F(RoutineTest, StoppingOneComponentsRoutinesLeavesAnothers) {
  Stepper* other = object.AddComponent<Stepper>();
  stepper->StartCoroutine(stepper->Steps("a"));
  other->StartCoroutine(other->Steps("b"));
  stepper->StopAllCoroutines();
  engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"a:0"}));
  EXPECT_EQ(other->log, (Strings{"b:0", "b:1"}));
}

TEST_F(RoutineTest, StopOneByIdAndStopFromInside) {
  const RoutineId a = stepper->StartCoroutine(stepper->Steps("a"));
  stepper->StartCoroutine(stepper->Steps("b"));
  stepper->StopCoroutine(a);
  stepper->StopCoroutine(a);  // stale ids are harmless
  engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"a:0", "b:0", "b:1"}));

  Stepper* self_stopper = object.AddComponent<Stepper>();
  self_stopper->StartCoroutine(self_stopper->StopsItself());
  engine.Frame(kDt);
  EXPECT_EQ(self_stopper->log, (Strings{"before", "same-step"}));
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  stepper->StartCoroutine(stepper->Scaled(5));
  engine.Destroy(object);
  engine.Frame(kDt);
  EXPECT_EQ(engine.routines().RunningCount(), 0);
}

}  // namespace
}  // namespace hg::test
