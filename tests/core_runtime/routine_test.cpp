/*
 * Checks the routines that components start and the engine resumes: when each kind of wait ends,
 * and what stops a routine. Stepper's routines append to its log at each step, so a test starts
 * one, advances time with Frame(kDt) and compares the log with the exact list expected.
 * UpdateStarter instead begins its routine from OnFrame and records frame numbers. Each test gets
 * a fresh engine, object and stepper from the fixture.
 */
#include <gtest/gtest.h>

#include "tests/core_runtime/recorder.h"

namespace hg::test {
namespace {

using Strings = std::vector<std::string>;
constexpr float kDt = 0.1f;

class Stepper : public GameComponent {
 public:
  std::vector<std::string> log;
  // The name is taken by value, so the coroutine keeps its own copy after the caller's temporary
  // string is gone.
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
    // The reference is tested only after the wait, so the log tells whether the object still
    // existed on resuming.
    log.push_back(watched ? "present" : "absent");
  }
  Routine Until(const bool* flag) {
    // The condition reads through the pointer, so the caller's bool must live until the wait has
    // ended.
    co_await WaitUntil{[flag] { return *flag; }};
    log.push_back("until");
  }
  Routine StopsItself() {
    log.push_back("before");
    StopRoutines();
    log.push_back("same-step");  // the step in progress runs to its next wait
    // The stop shows here: the routine is not resumed from this wait.
    co_await NextFrame{};
    log.push_back("never");
  }
};

// Starts its routines from OnFrame, the way game code usually does.
class UpdateStarter : public GameComponent {
 public:
  std::vector<int64_t> resumed_frames;
  float wait = -1;  // < 0: next frame
  void OnFrame() override {
    // Without this guard every frame would start another routine and add further entries to
    // resumed_frames.
    if (started_once) return;
    started_once = true;
    StartRoutine(Wait());
  }
  Routine Wait() {
    if (wait < 0) {
      co_await NextFrame{};
    } else {
      co_await WaitSeconds{wait};
    }
    resumed_frames.push_back(engine().time().frameNumber);
  }
  bool started_once = false;
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestKinds(); }
  Engine engine;
  // Members initialise in declaration order: the object needs the engine, and the stepper needs
  // the object.
  SceneObject& object = engine.CreateObject("O");
  Stepper* stepper = object.Add<Stepper>();
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCall) {
  stepper->StartRoutine(stepper->Steps("a"));
  EXPECT_EQ(stepper->log, (Strings{"a:0"}));
  engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"a:0", "a:1"}));
  engine.Frame(kDt);
  // The frame before this one logs a:2 and ends the routine; this one shows that a finished
  // routine adds nothing.
  engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"a:0", "a:1", "a:2"}));
  EXPECT_EQ(engine.routines().RunningCount(), 0);
}

TEST_F(RoutineTest, AWaitBegunInOnFrameNeverEndsInThatFrame) {
  // -1 selects NextFrame and 0 selects WaitSeconds{0}; even a wait of no length must last until
  // the next frame.
  for (const float wait : {-1.0f, 0.0f}) {
    UpdateStarter* starter = engine.CreateObject("S").Add<UpdateStarter>();
    starter->wait = wait;
    engine.Frame(kDt);  // OnFirstFrame, then OnFrame starts the routine
    const int64_t begun = engine.time().frameNumber;
    engine.Frame(kDt);
    EXPECT_EQ(starter->resumed_frames, (std::vector<int64_t>{begun + 1})) << "wait " << wait;
  }
}

TEST_F(RoutineTest, ScaledWaitsHaltAtTimeScaleZeroRealWaitsDoNot) {
  stepper->StartRoutine(stepper->Scaled(0.25f));
  stepper->StartRoutine(stepper->Real(0.25f));
  engine.set_timeScale(0);
  // Five frames pass 0.5 s of real time, enough for the 0.25 s real wait, while scaled time stands
  // still.
  for (int i = 0; i < 5; ++i) engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"real"}));
  engine.set_timeScale(1);
  // 3 * 0.1 = 0.3 s covers the scaled wait of 0.25 s; two frames would give only 0.2 s.
  for (int i = 0; i < 3; ++i) engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"real", "scaled"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterDestructionTookEffect) {
  SceneObject& doomed = engine.CreateObject("Doomed");
  stepper->StartRoutine(stepper->AtEndOfFrame(Ref<SceneObject>(&doomed)));
  // The object is still there when the frame begins; its removal takes effect within the frame,
  // before the routine resumes.
  engine.Destroy(doomed);
  engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"absent"}));
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstFrameTheConditionHolds) {
  bool flag = false;
  stepper->StartRoutine(stepper->Until(&flag));
  engine.Frame(kDt);
  EXPECT_TRUE(stepper->log.empty());
  flag = true;
  engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"until"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsRoutinesDisablingTheComponentDoesNot) {
  stepper->StartRoutine(stepper->Steps("a"));
  stepper->set_enabled(false);
  engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"a:0", "a:1"}));
  object.SetActive(false);
  // Had the routine survived, these two frames would have logged a:2.
  engine.Frame(kDt);
  engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"a:0", "a:1"}));
  EXPECT_EQ(engine.routines().RunningCount(), 0);
}

TEST_F(RoutineTest, StoppingOneComponentsRoutinesLeavesAnothers) {
  // Both components sit on the same object, so the stop is shown to work per component.
  Stepper* other = object.Add<Stepper>();
  stepper->StartRoutine(stepper->Steps("a"));
  other->StartRoutine(other->Steps("b"));
  stepper->StopRoutines();
  engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"a:0"}));
  EXPECT_EQ(other->log, (Strings{"b:0", "b:1"}));
}

TEST_F(RoutineTest, StopOneByIdAndStopFromInside) {
  const RoutineId a = stepper->StartRoutine(stepper->Steps("a"));
  stepper->StartRoutine(stepper->Steps("b"));
  stepper->StopRoutine(a);
  stepper->StopRoutine(a);  // stale ids are harmless
  engine.Frame(kDt);
  EXPECT_EQ(stepper->log, (Strings{"a:0", "b:0", "b:1"}));

  Stepper* self_stopper = object.Add<Stepper>();
  self_stopper->StartRoutine(self_stopper->StopsItself());
  engine.Frame(kDt);
  EXPECT_EQ(self_stopper->log, (Strings{"before", "same-step"}));
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  // Five seconds far outlast one 0.1 s frame, so only the destruction can bring the count to 0.
  stepper->StartRoutine(stepper->Scaled(5));
  engine.Destroy(object);
  engine.Frame(kDt);
  EXPECT_EQ(engine.routines().RunningCount(), 0);
}

}  // namespace
}  // namespace hg::test
