#include <gtest/gtest.h>

#include "tests/core_runtime/recorder.h"

namespace hg::test {
namespace {

using Strings = std::vector<std::string>;
constexpr float kDt = 1.0f / 60.0f;

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestKinds();
    Calls().clear();
  }
  Engine engine;
};

TEST_F(LifecycleTest, ObjectsLoadedTogetherAwakeInOrderThenStartBeforeFirstUpdate) {
  engine.BeginBatch();
  SceneObject& a = engine.CreateObject("A");
  SceneObject& b = engine.CreateObject("B");
  a.AddComponent<Recorder>()->label = "a";
  b.AddComponent<Recorder>()->label = "b";
  EXPECT_TRUE(Calls().empty()) << "hooks wait for the end of the batch";
  engine.EndBatch();
  engine.Frame(kDt);
  EXPECT_EQ(Calls(), (Strings{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                              "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, CreatedDuringFrameAwakesAtOnceAndStartsNextFrame) {
  SceneObject& spawner = engine.CreateObject("Spawner");
  AddRecorder(spawner, "s");
  engine.Frame(kDt);
  Calls().clear();
  SceneObject& late = engine.CreateObject("Late");
  late.AddComponent<Recorder>();  // label "r"
  EXPECT_EQ(Calls(), (Strings{"r.Awake", "r.OnEnable"}));
  engine.Frame(kDt);
  EXPECT_EQ(Calls(), (Strings{"r.Awake", "r.OnEnable", "r.Start", "s.Update", "r.Update",
                              "s.LateUpdate", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectCreatesComponentsOnFirstActivation) {
  SceneObject& o = engine.CreateObject("O");
  o.SetActive(false);
  AddRecorder(o, "o");
  engine.Frame(kDt);
  EXPECT_TRUE(Calls().empty());
  o.SetActive(true);
  EXPECT_EQ(Calls(), (Strings{"o.Awake", "o.OnEnable"}));
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(Calls(), (Strings{"o.Awake", "o.OnEnable", "o.OnDisable", "o.OnEnable"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentFollowsTheParent) {
  SceneObject& parent = engine.CreateObject("P");
  SceneObject& child = engine.CreateObject("C", &parent);
  AddRecorder(child, "c");
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  parent.SetActive(true);
  EXPECT_EQ(Calls(), (Strings{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButGetsNoEnableStartOrUpdate) {
  SceneObject& o = engine.CreateObject("O");
  engine.BeginBatch();
  Recorder* r = o.AddComponent<Recorder>();
  r->set_enabled(false);
  engine.EndBatch();
  engine.Frame(kDt);
  EXPECT_EQ(Calls(), (Strings{"r.Awake"}));
  r->set_enabled(true);
  engine.Frame(kDt);
  EXPECT_EQ(Calls(), (Strings{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyMidFrameTakesEffectAtEndOfFrame) {
  SceneObject& o = engine.CreateObject("O");
  Recorder* r = AddRecorder(o, "o");
  Ref<SceneObject> handle(&o);
  Ref<Recorder> component(r);
  engine.Frame(kDt);
  Calls().clear();
  engine.Destroy(o);
  EXPECT_TRUE(handle) << "still there until the end of the frame";
  engine.Frame(kDt);
  EXPECT_EQ(Calls(), (Strings{"o.Update", "o.LateUpdate", "o.OnDisable", "o.OnDestroy"}));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(component);
  EXPECT_EQ(engine.Find("O"), nullptr);
}

TEST_F(LifecycleTest, DestroyAfterDelayCountsScaledTime) {
  SceneObject& o = engine.CreateObject("O");
  Ref<SceneObject> handle(&o);
  engine.Destroy(o, 0.5f);
  engine.set_timeScale(0);
  for (int i = 0; i < 60; ++i) engine.Frame(kDt);
  EXPECT_TRUE(handle);
  engine.set_timeScale(1);
  for (int i = 0; i < 31; ++i) engine.Frame(kDt);
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DerivedKindPerFrameStepReplacesBase) {
  SceneObject& o = engine.CreateObject("O");
  AddRecorder<DerivedRecorder>(o, "d");
  engine.Frame(kDt);
  EXPECT_EQ(Calls(),
            (Strings{"d.Awake", "d.OnEnable", "d.Start", "d.DerivedUpdate", "d.LateUpdate"}));
}

TEST_F(LifecycleTest, InstanceIdsAreUniqueAndNeverReused) {
  std::vector<int32_t> ids;
  for (int i = 0; i < 50; ++i) {
    SceneObject& o = engine.CreateObject("X");
    ids.push_back(o.GetInstanceID());
    ids.push_back(o.AddComponent<Recorder>()->GetInstanceID());
    engine.DestroyImmediate(o);
  }
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  EXPECT_GT(ids.front(), 0);
}

TEST_F(LifecycleTest, StaleHandleDoesNotSeeAnObjectReusingItsSlot) {
  SceneObject& first = engine.CreateObject("First");
  Ref<SceneObject> stale(&first);
  engine.DestroyImmediate(first);
  SceneObject& second = engine.CreateObject("Second");
  EXPECT_FALSE(stale);
  EXPECT_TRUE(Ref<SceneObject>(&second));
}

TEST_F(LifecycleTest, FindByTagNameAndKindSkipInactive) {
  SceneObject& a = engine.CreateObject("A");
  a.set_tag("Player");
  SceneObject& b = engine.CreateObject("B");
  b.set_tag("Player");
  AddRecorder(b, "b");
  EXPECT_EQ(engine.FindWithTag("Player"), &a);
  a.SetActive(false);
  EXPECT_EQ(engine.FindWithTag("Player"), &b);
  EXPECT_EQ(engine.Find("A"), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>()->label, "b");
}

TEST_F(LifecycleTest, UnloadKeepsSurvivorsWithTheirState) {
  SceneObject& keep = engine.CreateObject("Keep");
  AddRecorder(keep, "keep")->label = "kept-state";
  keep.DontDestroyOnLoad();
  SceneObject& gone = engine.CreateObject("Gone");
  Ref<SceneObject> gone_ref(&gone);
  engine.UnloadSceneObjects();
  EXPECT_FALSE(gone_ref);
  ASSERT_NE(engine.Find("Keep"), nullptr);
  EXPECT_EQ(engine.Find("Keep")->GetComponent<Recorder>()->label, "kept-state");
}

TEST_F(LifecycleTest, SendMessageReachesEveryReceiverWithOrWithoutArgument) {
  SceneObject& o = engine.CreateObject("O");
  AddRecorder(o, "a");
  AddRecorder(o, "b");
  o.SendMessage("Ping", 7);
  o.SendMessage("Say");  // takes a string: not a receiver of a bare message
  o.SendMessage("Nobody", 1);
  EXPECT_EQ(Calls(),
            (Strings{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Ping(7)", "b.Ping(7)"}));
}

}  // namespace
}  // namespace hg::test
