/*
 * Loads scenes from a small build list and checks the order of hooks, the moment a scene is
 * replaced, what survives and which names are refused. Load goes straight to the scene service,
 * whereas Scenes::LoadScene only asks for a change that happens at the end of the next frame. Most
 * tests clear the Calls record, do one step and compare the hooks it left, so the order of
 * clearing and stepping matters. Template copies, overrides, assets and extra scene sections are
 * covered as well.
 */
#include <gtest/gtest.h>

#include "core/content/resources.h"
#include "core/content/scene_sections.h"
#include "core/content/scenes.h"
#include "tests/core_content/content_fixture.h"

namespace hg::test {
namespace {

using Strings = std::vector<std::string>;

class SceneLoadTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    dir.Write("build.json", R"({"scenes": ["First", "Second"]})");
    // Each object shows one case: A has a target and a child, B keeps the default count of 3, C is
    // inactive, and D is active but holds a disabled component.
    dir.Write("scenes/First.json", R"({"name": "First", "objects": [
      {"id": 1, "name": "A", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
       "components": [{"kind": "Probe", "label": "a", "count": 7, "target": "A/B"}],
       "children": [{"id": 2, "name": "B", "tag": "Player", "layer": 4,
                     "components": [{"kind": "Probe", "label": "b"}]}]},
      {"id": 3, "name": "C", "active": false, "components": [{"kind": "Probe", "label": "c"}]},
      {"id": 4, "name": "D", "components": [{"kind": "Probe", "label": "d", "enabled": false}]}]})");
    dir.Write("scenes/Second.json",
              R"({"objects": [{"name": "S2", "components": [{"kind": "Probe", "label": "s2"}]}]})");
    dir.Write("templates/Crate.json",
              R"({"components": [{"kind": "Probe", "label": "crate", "target": "Lid"}],
       "children": [{"name": "Lid", "components": [{"kind": "Probe", "label": "lid"}]}]})");
    Open();
    ASSERT_TRUE(open_faults.empty());
  }
};

TEST_F(SceneLoadTest, ValuesBeforeCreationHooksInObjectOrderThenFirstFrameBeforeFrame) {
  ASSERT_TRUE(Load("First")) << ::testing::PrintToString(FaultTexts());
  // A comes before its child B, and A's target already resolves to B although B's own hooks have
  // not run yet. C is inactive and leaves nothing, while D's disabled component is created but not
  // enabled.
  EXPECT_EQ(Calls(),
            (Strings{"a.OnCreate count=7 target=B", "a.OnEnabled", "b.OnCreate count=3 target=-",
                     "b.OnEnabled", "d.OnCreate count=3 target=-"}));
  Calls().clear();
  engine.Frame(1 / 60.f);
  // Every first-frame hook runs before any frame hook, so OnFrame may rely on what other
  // components set up in OnFirstFrame. C and D take no part.
  EXPECT_EQ(Calls(), (Strings{"a.OnFirstFrame", "b.OnFirstFrame", "a.OnFrame", "b.OnFrame"}));

  SceneObject* a = engine.Find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->transform().position().y, 2);
  EXPECT_NEAR(a->transform().euler().y, 90, 1e-3);
  SceneObject* b = engine.FindByTag("Player");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->layer(), 4);
  EXPECT_EQ(engine.activeSceneName(), "First");
  EXPECT_EQ(Scenes::GetActiveScene().buildIndex, 0);
  EXPECT_EQ(Scenes::buildSceneCount(), 2);

  // The inactive object's components are created on first activation.
  Calls().clear();
  SceneObject* c = nullptr;
  // Walks the root objects to get hold of C, which is still inactive.
  for (Transform* root : engine.RootTransforms()) {
    if (root->sceneObject().name() == "C") c = &root->sceneObject();
  }
  ASSERT_NE(c, nullptr);
  // The hooks run inside this call; no frame is needed before they are recorded.
  c->SetActive(true);
  EXPECT_EQ(Calls(), (Strings{"c.OnCreate count=3 target=-", "c.OnEnabled"}));
}

TEST_F(SceneLoadTest, LoadSceneReplacesAtTheEndOfTheFrameAndSurvivorsStay) {
  ASSERT_TRUE(Load("First"));
  SceneObject& keeper = engine.CreateObject("Keeper");
  Probe* kept = keeper.Add<Probe>();
  // A value no scene file could set. Finding it again after the change proves that the component
  // was kept and not built anew.
  kept->hits = 5;
  keeper.KeepAcrossScenes();
  // Reads as false once the object is gone, so it can be tested safely after the scene is
  // replaced, which a plain pointer could not.
  Ref<SceneObject> a(engine.Find("A"));
  prefs.SetInt("Coins", 3);

  Scenes::LoadScene("Second");
  EXPECT_TRUE(a) << "nothing changes before phase 12";
  Calls().clear();
  engine.Frame(1 / 60.f);
  EXPECT_FALSE(a);
  EXPECT_EQ(engine.activeSceneName(), "Second");
  EXPECT_EQ(engine.activeSceneBuildIndex(), 1);
  ASSERT_NE(engine.Find("Keeper"), nullptr);
  EXPECT_EQ(kept->hits, 5);
  // Old objects updated and were destroyed; the new one is created but starts next frame.
  const Strings& calls = Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "a.OnFrame"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "a.OnDestroyed"), calls.end());
  // Being last shows that the new scene is created after the old one's hooks are done.
  EXPECT_EQ(calls.back(), "s2.OnEnabled");
  Calls().clear();
  engine.Frame(1 / 60.f);
  EXPECT_EQ(Calls().front(), "s2.OnFirstFrame");

  Scenes::LoadScene(0);
  engine.Frame(1 / 60.f);
  EXPECT_EQ(engine.activeSceneName(), "First");
}

TEST_F(SceneLoadTest, AScenePassesItsCheckOnceAndIsReadOncePerContent) {
  ASSERT_TRUE(Load("First"));
  // The file changes under the running game: the checked copy is what loads again.
  dir.Write("scenes/First.json",
            R"({"objects": [{"name": "A", "components": [{"kind": "Nope"}]}]})");
  // Moving to another scene first makes the next call a real load of First, which must use the
  // copy already checked and not the faulty file.
  ASSERT_TRUE(Load("Second"));
  EXPECT_TRUE(Load("First")) << ::testing::PrintToString(FaultTexts());
  EXPECT_NE(engine.Find("A"), nullptr);
  // Opening the content again reads the files again, and the faulty one is refused.
  Open();
  // The new library holds no checked copy of First, so the changed file is read and refused; the
  // scene that is live stays.
  EXPECT_FALSE(Load("First"));
  EXPECT_EQ(engine.activeSceneName(), "First");
}

// One build beside the live scene: a fault anywhere drops the new objects before any hook of
// theirs runs, and the live scene goes on as if nothing had been tried.
TEST_F(SceneLoadTest, AFaultyScenePutOverALiveOneLeavesItUntouched) {
  ASSERT_TRUE(Load("First"));
  // The good object stands before the faulty one, so any hook run while objects are still being
  // built would show up in the record.
  dir.Write("scenes/Second.json", R"({"objects": [
    {"name": "S2", "components": [{"kind": "Probe", "label": "s2"}]},
    {"name": "Bad", "components": [{"kind": "Nope"}]}]})");
  Open();
  Ref<SceneObject> a(engine.Find("A"));
  Calls().clear();
  EXPECT_FALSE(Load("Second"));
  EXPECT_TRUE(a);
  EXPECT_EQ(engine.activeSceneName(), "First");
  // Neither the dropped objects nor the live ones may have run a hook: the live scene was not torn
  // down to make room.
  EXPECT_TRUE(Calls().empty()) << ::testing::PrintToString(Calls());
  engine.Frame(1 / 60.f);
  EXPECT_EQ(engine.Find("S2"), nullptr);
  const Strings& calls = Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "a.OnFrame"), calls.end());
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "s2.OnFrame"), calls.end());
}

TEST_F(SceneLoadTest, NamesOutsideTheBuildListAreRefused) {
  // Both files exist and are valid scenes, so a refusal below comes from the name and not from a
  // missing file.
  dir.Write("outside.json", R"({"objects": [{"name": "Evil"}]})");
  dir.Write("scenes/Unlisted.json", R"({"objects": [{"name": "Evil"}]})");
  ASSERT_TRUE(Load("First"));
  // Covers a scene that is merely unlisted, paths that climb out of the folder, an absolute path,
  // a backslash, an empty name, a hidden file and a drive prefix. Each name goes through both the
  // direct and the background way of loading.
  for (const std::string name : {"Unlisted", "../outside", "scenes/../../outside", "/etc/passwd",
                                 "First/..", "a\\b", "", ".hidden", "C:First"}) {
    LogCapture log;
    Scenes::LoadScene(name);
    // The handle is returned even for a refused name and reads as failed at once, without a frame
    // in between.
    EXPECT_TRUE(Scenes::LoadInBackground(name)->failed()) << name;
    engine.Frame(1 / 60.f);
    EXPECT_EQ(engine.activeSceneName(), "First") << name;
    EXPECT_EQ(engine.Find("Evil"), nullptr);
    // Stops the test before entries()[0] is read from an empty log.
    ASSERT_FALSE(log.entries().empty()) << name;
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error) << name;
  }
  LogCapture log;
  Scenes::LoadScene(7);
  Scenes::LoadScene("Unlisted");
  // No frame has run since the two calls, so refusals are logged by the call itself and in that
  // order.
  EXPECT_EQ(log.Texts(), (Strings{"Build index 7 is out of range (the build list has 2 scenes)",
                                  "Scene 'Unlisted' is not in the build list"}));
}

TEST_F(SceneLoadTest, TemplateCopiesRunTheirHooksAtOnceAndKeepTheName) {
  ASSERT_TRUE(Load("First"));
  Calls().clear();
  // Unlike a scene change, a copy does not wait for the end of the frame: root and child have run
  // their creation hooks when this returns. The root's target "Lid" is found inside the copy.
  SceneObject* copy = Templates::Spawn("Crate", {5, 0, 0}, Quat::identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Crate");
  EXPECT_FLOAT_EQ(copy->transform().position().x, 5);
  EXPECT_EQ(Calls(), (Strings{"crate.OnCreate count=3 target=Lid", "crate.OnEnabled",
                              "lid.OnCreate count=3 target=-", "lid.OnEnabled"}));
  // A second copy refers to its own child, not the first copy's.
  SceneObject* parent = engine.Find("A");
  SceneObject* second = Templates::Spawn("Crate", {0, 0, 0}, Quat::identity(), parent);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->transform().parent(), &parent->transform());
  // If the path were looked up in the whole scene, this could yield the first copy's Lid.
  EXPECT_EQ(second->Find<Probe>()->target.get(), &second->transform().GetChild(0)->sceneObject());
  // Templates can also be fetched as resources under their name, and the object spawned without
  // giving a position.
  const auto* as_asset = Resources::Load<ObjectTemplate>("Crate");
  ASSERT_NE(as_asset, nullptr);
  EXPECT_NE(Templates::Spawn(*as_asset), nullptr);

  LogCapture log;
  // An unknown name gives a null pointer and a logged error, so callers have to check the result.
  EXPECT_EQ(Templates::Spawn("Nope", {}, Quat::identity()), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "No template named 'Nope'"));
}

TEST_F(SceneLoadTest, PlacedTemplatesTakeOverridesResolvedInTheScene) {
  // The key "." overrides the template's root and "Lid" its child. The overriding target "Other"
  // lies outside the template, so it can be found only by looking in the scene.
  dir.Write("scenes/Placed.json", R"({"objects": [
    {"name": "Other"},
    {"id": 9, "template": "Crate", "name": "Crate_2", "transform": {"position": [0, 4, 0]},
     "overrides": {".": {"Probe": {"label": "root", "target": "Other"}},
                   "Lid": {"Probe": {"count": 9, "enabled": false}}}},
    {"name": "Wired", "components": [{"kind": "Probe", "label": "w", "peer": "Crate_2/Lid",
      "OnFire": [{"target": "Crate_2/Lid", "call": "SetActive", "arg": false},
                 {"target": "Crate_2", "component": "Probe", "call": "Ping", "arg": 4}]}]}]})");
  dir.Write("build.json", R"({"scenes": ["First", "Second", "Placed"]})");
  Open();
  ASSERT_TRUE(Load("Placed")) << ::testing::PrintToString(FaultTexts());
  // Shows the overrides in place before the first hook: the root reports its new label and target,
  // and Lid its count of 9. Lid's component is switched off by the override, so it has no
  // OnEnabled line.
  EXPECT_EQ(Calls(), (Strings{"root.OnCreate count=3 target=Other", "root.OnEnabled",
                              "lid.OnCreate count=9 target=-", "w.OnCreate count=3 target=-",
                              "w.OnEnabled"}));
  SceneObject* root = engine.Find("Crate_2");
  ASSERT_NE(root, nullptr);
  EXPECT_FLOAT_EQ(root->transform().position().y, 4);
  Probe* w = engine.Find("Wired")->Find<Probe>();
  EXPECT_EQ(w->peer->name(), "Lid");
  // Runs both wired calls: the first switches Lid off, the second passes 4 to the int form of Ping
  // and raises the root's hits from 0 to 4.
  w->OnFire.Fire();
  // The peer reference still works after its object was switched off; only destruction empties it.
  EXPECT_FALSE(w->peer->sceneObject().activeFlag());
  EXPECT_EQ(root->Find<Probe>()->hits, 4);
}

TEST_F(SceneLoadTest, AssetsResolveByNameAndSectionsReachTheirReaders) {
  dir.Write("assets/clips.json",
            R"({"assets": [{"name": "creak", "kind": "TestClip", "length": 1.5}]})");
  dir.Write("scenes/Second.json", R"({"objects": [{"name": "S2", "components": [
    {"kind": "Probe", "label": "s2", "clip": "creak"}]}], "weather": {"rain": true}})");
  std::vector<std::string> seen;
  // The reader notes each value it is given, so the record shows how often and with what it was
  // called.
  SceneSections::Global().Register("weather",
                                   [&](Engine&, const nlohmann::json& v, const ReadContext&) {
                                     seen.push_back(v.dump());
                                     return true;
                                   });
  Open();
  ASSERT_TRUE(Load("Second")) << ::testing::PrintToString(FaultTexts());
  ASSERT_TRUE(Load("First"));
  // Checked once, then built: both runs see the section; a scene without it sees null.
  EXPECT_EQ(seen, (Strings{R"({"rain":true})", R"({"rain":true})", "null", "null"}));
  const TestClip* clip = Resources::Load<TestClip>("creak");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length, 1.5f);
  // The name exists, but as a TestClip; asking for another type gives null and not a wrongly typed
  // pointer.
  EXPECT_EQ(Resources::Load<ObjectTemplate>("creak"), nullptr);
  // The registry outlives this test, while the first reader refers to the local list. Registering
  // a reader that holds nothing replaces it before that list goes away.
  SceneSections::Global().Register(
      "weather", [](Engine&, const nlohmann::json&, const ReadContext&) { return true; });
}

}  // namespace
}  // namespace hg::test
