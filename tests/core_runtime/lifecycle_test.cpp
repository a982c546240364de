/*
 * Pins down when scene objects and their components are created, enabled, stepped and destroyed,
 * and how lookups treat them meanwhile. Recorder components write each hook to the shared Calls()
 * list, and most tests compare that list with an exact sequence after some frames. Hooks run at
 * once when a component is added, unless a batch is open or the object is inactive. Destroy waits
 * for the end of the frame, while DestroyNow does not.
 */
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
    // The list outlives each test, so entries left by an earlier one are dropped here.
    Calls().clear();
  }
  Engine engine;
};

TEST_F(LifecycleTest, ObjectsLoadedTogetherAreCreatedInOrderThenFirstFrameRunsBeforeFrame) {
  engine.BeginBatch();
  SceneObject& a = engine.CreateObject("A");
  SceneObject& b = engine.CreateObject("B");
  // Labels can be set here because no hook has run yet; outside a batch the first two hooks would
  // log the default "r".
  a.Add<Recorder>()->label = "a";
  b.Add<Recorder>()->label = "b";
  EXPECT_TRUE(Calls().empty()) << "hooks wait for the end of the batch";
  engine.EndBatch();
  engine.Frame(kDt);
  // Creation and enabling are paired per object, whereas each frame phase visits all objects
  // before the next phase starts.
  EXPECT_EQ(Calls(), (Strings{"a.OnCreate", "a.OnEnabled", "b.OnCreate", "b.OnEnabled",
                              "a.OnFirstFrame", "b.OnFirstFrame", "a.OnFrame", "b.OnFrame",
                              "a.OnLateFrame", "b.OnLateFrame"}));
}

TEST_F(LifecycleTest, CreatedDuringFrameIsCreatedAtOnceAndGetsItsFirstFrameNext) {
  SceneObject& spawner = engine.CreateObject("Spawner");
  AddRecorder(spawner, "s");
  engine.Frame(kDt);
  Calls().clear();
  SceneObject& late = engine.CreateObject("Late");
  // No batch is open, so both hooks run inside Add, before a label could be set.
  late.Add<Recorder>();  // label "r"
  EXPECT_EQ(Calls(), (Strings{"r.OnCreate", "r.OnEnabled"}));
  engine.Frame(kDt);
  // The newcomer's first-frame hook comes before any OnFrame, even that of the older spawner, and
  // it then joins the same frame's steps.
  EXPECT_EQ(Calls(), (Strings{"r.OnCreate", "r.OnEnabled", "r.OnFirstFrame", "s.OnFrame",
                              "r.OnFrame", "s.OnLateFrame", "r.OnLateFrame"}));
}

TEST_F(LifecycleTest, InactiveObjectCreatesComponentsOnFirstActivation) {
  SceneObject& o = engine.CreateObject("O");
  o.SetActive(false);
  AddRecorder(o, "o");
  // A whole frame passes without even OnCreate, since creation waits for the first activation.
  engine.Frame(kDt);
  EXPECT_TRUE(Calls().empty());
  o.SetActive(true);
  EXPECT_EQ(Calls(), (Strings{"o.OnCreate", "o.OnEnabled"}));
  o.SetActive(false);
  o.SetActive(true);
  // The second activation only enables: OnCreate runs once in a component's life.
  EXPECT_EQ(Calls(), (Strings{"o.OnCreate", "o.OnEnabled", "o.OnDisabled", "o.OnEnabled"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentFollowsTheParent) {
  SceneObject& parent = engine.CreateObject("P");
  SceneObject& child = engine.CreateObject("C", &parent);
  AddRecorder(child, "c");
  parent.SetActive(false);
  // The child keeps its own flag; only its effective state in the tree follows the parent. That is
  // how it comes back when the parent does.
  EXPECT_FALSE(child.activeInTree());
  EXPECT_TRUE(child.activeFlag());
  parent.SetActive(true);
  EXPECT_EQ(Calls(), (Strings{"c.OnCreate", "c.OnEnabled", "c.OnDisabled", "c.OnEnabled"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButGetsNoEnabledFirstFrameOrFrame) {
  SceneObject& o = engine.CreateObject("O");
  engine.BeginBatch();
  Recorder* r = o.Add<Recorder>();
  // The batch lets the component be disabled before its hooks run. Unlike an inactive object, a
  // disabled component still gets OnCreate.
  r->set_enabled(false);
  engine.EndBatch();
  engine.Frame(kDt);
  EXPECT_EQ(Calls(), (Strings{"r.OnCreate"}));
  r->set_enabled(true);
  // The first-frame hook was held back, not lost: it runs in the first frame after enabling.
  engine.Frame(kDt);
  EXPECT_EQ(Calls(),
            (Strings{"r.OnCreate", "r.OnEnabled", "r.OnFirstFrame", "r.OnFrame", "r.OnLateFrame"}));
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
  // The object still takes part in the whole frame, then is disabled before it is destroyed.
  EXPECT_EQ(Calls(), (Strings{"o.OnFrame", "o.OnLateFrame", "o.OnDisabled", "o.OnDestroyed"}));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(component);
  EXPECT_EQ(engine.Find("O"), nullptr);
}

TEST_F(LifecycleTest, DestroyAfterDelayCountsScaledTime) {
  SceneObject& o = engine.CreateObject("O");
  Ref<SceneObject> handle(&o);
  engine.Destroy(o, 0.5f);
  engine.set_timeScale(0);
  // Sixty frames are a full second, twice the delay, but at scale 0 the countdown stands still.
  for (int i = 0; i < 60; ++i) engine.Frame(kDt);
  EXPECT_TRUE(handle);
  engine.set_timeScale(1);
  // 0.5 seconds is 30 frames of 1/60; the extra one leaves room for rounding in the summed time.
  for (int i = 0; i < 31; ++i) engine.Frame(kDt);
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DerivedKindPerFrameStepReplacesBase) {
  SceneObject& o = engine.CreateObject("O");
  AddRecorder<DerivedRecorder>(o, "d");
  engine.Frame(kDt);
  // OnFrame is overridden, so the base entry "d.OnFrame" is absent, while the hooks that are not
  // overridden come from Recorder.
  EXPECT_EQ(Calls(), (Strings{"d.OnCreate", "d.OnEnabled", "d.OnFirstFrame", "d.DerivedFrame",
                              "d.OnLateFrame"}));
}

TEST_F(LifecycleTest, InstanceIdsAreUniqueAndNeverReused) {
  std::vector<int32_t> ids;
  // Objects and components draw on the same ids: 50 rounds give 100 values that must all differ,
  // though each object is gone before the next is made.
  for (int i = 0; i < 50; ++i) {
    SceneObject& o = engine.CreateObject("X");
    ids.push_back(o.instanceId());
    ids.push_back(o.Add<Recorder>()->instanceId());
    engine.DestroyNow(o);
  }
  // Sorting puts equal ids side by side for adjacent_find, and makes the front the smallest, so
  // one check covers that all are positive.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  EXPECT_GT(ids.front(), 0);
}

// The second object is created right after the first is freed, when its storage may be used again.
// The old handle must stay empty whichever address the new object gets.
TEST_F(LifecycleTest, StaleHandleDoesNotSeeAnObjectReusingItsSlot) {
  SceneObject& first = engine.CreateObject("First");
  Ref<SceneObject> stale(&first);
  engine.DestroyNow(first);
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
  // Both objects carry the tag; the first created wins until it is inactive.
  EXPECT_EQ(engine.FindByTag("Player"), &a);
  a.SetActive(false);
  EXPECT_EQ(engine.FindByTag("Player"), &b);
  EXPECT_EQ(engine.Find("A"), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>()->label, "b");
}

TEST_F(LifecycleTest, UnloadKeepsSurvivorsWithTheirState) {
  SceneObject& keep = engine.CreateObject("Keep");
  AddRecorder(keep, "keep")->label = "kept-state";
  keep.KeepAcrossScenes();
  SceneObject& gone = engine.CreateObject("Gone");
  Ref<SceneObject> gone_ref(&gone);
  // Removes objects that are not kept, without a frame in between.
  engine.UnloadSceneObjects();
  EXPECT_FALSE(gone_ref);
  ASSERT_NE(engine.Find("Keep"), nullptr);
  EXPECT_EQ(engine.Find("Keep")->Find<Recorder>()->label, "kept-state");
}

/// Asks, when it goes, for another object (or a component of it) to go too.
class DestroysOnDestroyed : public GameComponent {
 public:
  Ref<SceneObject> object;
  Ref<GameComponent> component;
  // Either reference may be unset or already empty, so each is tested first. Destroy only files a
  // request here, in the middle of another object's removal.
  void OnDestroyed() override {
    if (object) engine().Destroy(*object);
    if (component) engine().Destroy(*component);
  }
};

// The level object is not kept, so unloading runs its hook, which asks for a kept object and for
// one component of another kept object to go. The unload must carry out both requests itself,
// since no frame follows before the checks.
TEST_F(LifecycleTest, ASurvivorThatAnUnloadHookDestroysGoesAndTheRestStayFindable) {
  SceneObject& doomed_keep = engine.CreateObject("DoomedKeep");
  doomed_keep.KeepAcrossScenes();
  SceneObject& keep = engine.CreateObject("Keep");
  keep.KeepAcrossScenes();
  Recorder* spare = AddRecorder(keep, "spare");
  Ref<GameComponent> spare_ref(spare);
  SceneObject& level = engine.CreateObject("Level");
  DestroysOnDestroyed* hook = level.Add<DestroysOnDestroyed>();
  hook->object = &doomed_keep;
  hook->component = spare;
  Ref<SceneObject> doomed_ref(&doomed_keep);

  engine.UnloadSceneObjects();
  EXPECT_FALSE(doomed_ref) << "the hook's request is carried out, not left pending";
  EXPECT_FALSE(spare_ref);
  ASSERT_EQ(engine.Find("Keep"), &keep);
  // Losing a component must not leave its object marked as going, or the later Destroy could be
  // taken for a repeat.
  EXPECT_FALSE(keep.destroyRequested());
  engine.Destroy(keep);  // a later request still works
  engine.Frame(kDt);
  EXPECT_EQ(engine.Find("Keep"), nullptr);
  EXPECT_TRUE(engine.RootTransforms().empty());
}

TEST_F(LifecycleTest, RootsKeepTheirOrderAsManyComeAndGo) {
  std::vector<SceneObject*> roots;
  for (int i = 0; i < 6; ++i) roots.push_back(&engine.CreateObject("R" + std::to_string(i)));
  // Removing R1 and R4 leaves R0, R2, R3, R5. R0 then moves under R5 and back, which puts it last,
  // at index 3.
  engine.DestroyNow(*roots[1]);
  engine.DestroyNow(*roots[4]);
  roots[0]->transform().SetParent(&roots[5]->transform());
  roots[0]->transform().SetParent(nullptr);  // back at the root, now last
  Strings names;
  for (Transform* t : engine.RootTransforms()) names.push_back(t->sceneObject().name());
  EXPECT_EQ(names, (Strings{"R2", "R3", "R5", "R0"}));
  EXPECT_EQ(roots[0]->transform().GetSiblingIndex(), 3);
  // The path under the former parent must stop resolving once R0 is a root again.
  EXPECT_EQ(engine.Find("R5/R0"), nullptr);
  EXPECT_EQ(engine.Find("R3"), roots[3]);
}

TEST_F(LifecycleTest, NotifyReachesEveryReceiverWithOrWithoutArgument) {
  SceneObject& o = engine.CreateObject("O");
  AddRecorder(o, "a");
  AddRecorder(o, "b");
  // Two operations are registered as Ping; the int argument selects PingInt, on both recorders.
  o.Notify("Ping", 7);
  o.Notify("Say");  // takes a string: not a receiver of a bare message
  // A name that nobody handles is ignored.
  o.Notify("Nobody", 1);
  EXPECT_EQ(Calls(), (Strings{"a.OnCreate", "a.OnEnabled", "b.OnCreate", "b.OnEnabled", "a.Ping(7)",
                              "b.Ping(7)"}));
}

}  // namespace
}  // namespace hg::test
