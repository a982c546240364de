/*
 * Feeds faulty content to the loader and to CheckContent, and checks the exact fault text, its
 * JSON pointer and that nothing of a refused scene reaches the engine. A table of cases drives one
 * parameterized test: each case writes its files into the temporary folder, opens it, loads scene
 * "S" and then runs the separate check over the same folder. Further tests cover a fault while
 * another scene is live, faults of the folder's own files, and many damaged variants of one good
 * scene.
 */
#include <gtest/gtest.h>

#include "core/content/content_check.h"
#include "core/content/json_file.h"
#include "core/content/scene_loader.h"
#include "tests/core_content/content_fixture.h"

namespace hg::test {
namespace {

// A scene "S" whose one object "A" holds the given components, beside an object "B".
std::string SceneWith(const std::string& components, const std::string& extra_objects = "") {
  // Object "A" comes first and holds the components, so faults in the first component point to
  // /objects/0/components/0. The extra objects are pasted in as raw text after "B" and therefore
  // need their own leading comma.
  return R"({"name": "S", "objects": [{"id": 1, "name": "A", "components": [)" + components +
         R"(]}, {"id": 2, "name": "B"})" + extra_objects + "]}";
}

// One row of the table. The label becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores. Each pair in more_files is a path inside the content folder
// and the text to write there.
struct FaultCase {
  std::string label;
  std::string scene;
  std::string fault;  // the whole line, or its beginning when it ends with "..."
  std::vector<std::pair<std::string, std::string>> more_files = {};
};

const std::vector<FaultCase>& Cases() {
  // Pointers count from 0 and name the file that holds the fault, which need not be the scene: in
  // TemplateCycle, Ta uses Tb and Tb uses Ta, so the fault lies in Tb.json, where the circle
  // closes. BadJson is 26 characters long and breaks off there, hence column 27, one past its end.
  // Each row must cause exactly one fault, as the test demands a single entry.
  static const std::vector<FaultCase> cases = {
      {"BadJson", R"({"name": "S", "objects": [)",
       "scenes/S.json: /: bad JSON at line 1, column 27: ..."},
      {"UnknownKind", SceneWith(R"({"kind": "Nope"})"),
       "scenes/S.json: /objects/0/components/0/kind: unknown component kind 'Nope'"},
      {"UnknownField", SceneWith(R"({"kind": "Probe", "bogus": 1})"),
       "scenes/S.json: /objects/0/components/0/bogus: unknown field 'bogus' of Probe"},
      {"NotSettable", SceneWith(R"({"kind": "Probe", "hits": 1})"),
       "scenes/S.json: /objects/0/components/0/hits: field 'hits' of Probe is run-time state, "
       "not set from scene data"},
      {"WrongType", SceneWith(R"({"kind": "Probe", "count": "seven"})"),
       "scenes/S.json: /objects/0/components/0/count: expected an integer"},
      {"BadEnumName", SceneWith(R"({"kind": "Probe", "mood": "Angry"})"),
       "scenes/S.json: /objects/0/components/0/mood: 'Angry' is not a value of Mood"},
      {"UnresolvedObject", SceneWith(R"({"kind": "Probe", "target": "A/Missing"})"),
       "scenes/S.json: /objects/0/components/0/target: no object at path 'A/Missing'"},
      {"UnresolvedComponent", SceneWith(R"({"kind": "Probe", "peer": "B"})"),
       "scenes/S.json: /objects/0/components/0/peer: object 'B' has no Probe component"},
      {"UnresolvedAsset", SceneWith(R"({"kind": "Probe", "clip": "nope"})"),
       "scenes/S.json: /objects/0/components/0/clip: no TestClip asset named 'nope'"},
      {"UnknownOperation",
       SceneWith(
           R"({"kind": "Probe", "OnFire": [{"target": "A", "component": "Probe", "call": "Nope"}]})"),
       "scenes/S.json: /objects/0/components/0/OnFire/0/call: unknown operation 'Nope' of Probe"},
      {"ArgumentDoesNotFit",
       SceneWith(
           R"({"kind": "Probe", "OnFire": [{"target": "A", "component": "Probe", "call": "Ping", "arg": "x"}]})"),
       "scenes/S.json: /objects/0/components/0/OnFire/0/arg: argument of type string does not "
       "fit Ping(), Ping(int)"},
      {"DuplicateId", R"({"objects": [{"id": 4, "name": "A"}, {"id": 4, "name": "B"}]})",
       "scenes/S.json: /objects/1/id: duplicate id 4 (first used at /objects/0)"},
      {"UnknownTemplate", R"({"objects": [{"template": "Nope"}]})",
       "scenes/S.json: /objects/0/template: unknown template 'Nope'"},
      {"TemplateCycle",
       R"({"objects": [{"template": "Ta"}]})",
       "templates/Tb.json: /children/0/template: template cycle: Ta -> Tb -> Ta",
       {{"templates/Ta.json", R"({"children": [{"template": "Tb"}]})"},
        {"templates/Tb.json", R"({"children": [{"template": "Ta"}]})"}}},
      {"OverrideOfMissingObject",
       R"({"objects": [{"template": "Ta", "overrides": {"Lid": {"Probe": {"count": 1}}}}]})",
       "scenes/S.json: /objects/0/overrides/Lid: template 'Ta' has no object at 'Lid' (\".\" is "
       "its root)",
       {{"templates/Ta.json", R"({"components": [{"kind": "Probe"}]})"}}},
      {"TraversalTemplateName", R"({"objects": [{"template": "../scenes/S"}]})",
       "scenes/S.json: /objects/0/template: template name '../scenes/S' is not a plain file name"},
      {"LayerOutOfRange", R"({"objects": [{"name": "A", "layer": 32}]})",
       "scenes/S.json: /objects/0/layer: expected a layer number 0..31"},
      {"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": 1}]})",
       "scenes/S.json: /objects/0/colour: unknown key 'colour' of an object"},
      {"NameMismatch", R"({"name": "Other", "objects": []})",
       "scenes/S.json: /name: scene name 'Other' does not match its file name 'S'"},
      {"NotSettableEnabled", SceneWith(R"({"kind": "Probe", "enabled": 0})"),
       "scenes/S.json: /objects/0/components/0/enabled: expected true or false"},
      // Faults inside an object's own values, a child's, a template override's and a wired
      // call's, at their whole pointer.
      {"NameNotText", R"({"objects": [{"name": "A"}, {"name": 5}]})",
       "scenes/S.json: /objects/1/name: expected a string"},
      {"ChildTagNotText",
       R"({"objects": [{"name": "A", "children": [{"name": "C"}, {"name": "D", "tag": []}]}]})",
       "scenes/S.json: /objects/0/children/1/tag: expected a string"},
      {"PositionElementNotNumber",
       R"({"objects": [{"name": "A", "transform": {"position": [0, "up", 0]}}]})",
       "scenes/S.json: /objects/0/transform/position/1: expected a number"},
      {"UnknownTransformKey", R"({"objects": [{"name": "A", "transform": {"size": 1}}]})",
       "scenes/S.json: /objects/0/transform/size: unknown key 'size' of a transform (position, "
       "rotation, scale)"},
      {"OverrideValueWrongType",
       R"({"objects": [{"template": "Ta", "overrides": {".": {"Probe": {"count": "x"}}}}]})",
       "scenes/S.json: /objects/0/overrides/./Probe/count: expected an integer",
       {{"templates/Ta.json", R"({"components": [{"kind": "Probe"}]})"}}},
      {"TemplateFieldWrongType",
       R"({"objects": [{"template": "Ta"}]})",
       "templates/Ta.json: /children/0/components/1/count: expected an integer",
       {{"templates/Ta.json",
         R"({"children": [{"components": [{"kind": "Probe"}, {"kind": "Probe", "count": "x"}]}]})"}}},
      {"WiredCallTargetMissing",
       SceneWith(R"({"kind": "Probe", "OnFire": [{"target": "A", "call": "SetActive",
           "arg": true}, {"target": "A/Gone", "call": "Destroy"}]})"),
       "scenes/S.json: /objects/0/components/0/OnFire/1/target: no object at path 'A/Gone'"},
  };
  return cases;
}

class ContentFaultTest : public ContentTest, public ::testing::WithParamInterface<FaultCase> {};

// Compares a whole fault line, or just its start when the expectation ends with "...", which
// leaves the JSON parser's own wording open. Searching backwards from position 0 can match only at
// the very start, so this is a prefix test. A bare "..." is compared literally, since it is not
// longer than the dots themselves.
bool Matches(const std::string& actual, const std::string& expected) {
  const std::string dots = "...";
  if (expected.size() > dots.size() && expected.compare(expected.size() - 3, 3, dots) == 0) {
    return actual.rfind(expected.substr(0, expected.size() - 3), 0) == 0;
  }
  return actual == expected;
}

TEST_P(ContentFaultTest, IsReportedAndNothingLoads) {
  const FaultCase& c = GetParam();
  dir.Write("build.json", R"({"scenes": ["S"]})");
  dir.Write("scenes/S.json", c.scene);
  for (const auto& [file, text] : c.more_files) dir.Write(file, text);
  Open();
  // Opening must stay clean even for rows with broken templates; their faults are to show up when
  // the scene is loaded.
  ASSERT_TRUE(open_faults.empty());
  LogCapture log;

  EXPECT_FALSE(Load("S"));
  // Stops here unless there is exactly one fault, because the lines below index faults[0].
  ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(FaultTexts());
  EXPECT_TRUE(Matches(faults[0].ToString(), c.fault)) << faults[0].ToString();
  // No scene was live before, so an engine without objects and with an empty scene name proves
  // that no part of the refused scene stayed behind.
  EXPECT_TRUE(engine.objects().empty());
  EXPECT_EQ(engine.activeSceneName(), "");
  EXPECT_TRUE(Calls().empty()) << "no hook of a refused scene runs";
  EXPECT_TRUE(log.Has(LogLevel::Error, faults[0].ToString()));

  // The check reports the same fault (a template cycle also once more, from the other
  // template's own check).
  const ContentCheckReport report = CheckContent(dir.path());
  // Just the first fault is compared, as the check looks at the whole folder and may list more
  // than the load did.
  ASSERT_FALSE(report.ok());
  EXPECT_EQ(report.faults[0].ToString(), faults[0].ToString());
}

INSTANTIATE_TEST_SUITE_P(Table, ContentFaultTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.label; });

TEST_F(ContentTest, FaultyScenesLeaveTheCurrentSceneInPlace) {
  dir.Write("build.json", R"({"scenes": ["Good", "Bad"]})");
  dir.Write("scenes/Good.json",
            R"({"objects": [{"name": "G", "components": [{"kind": "Probe"}]}]})");
  dir.Write("scenes/Bad.json", R"({"objects": [{"name": "X", "components": [{"kind": "Nope"}]}]})");
  Open();
  ASSERT_TRUE(Load("Good"));
  // The Ref turns false when its object is destroyed, so it shows that the very same object
  // survived, where a lookup by name could also find a rebuilt one.
  Ref<SceneObject> g(engine.Find("G"));
  EXPECT_FALSE(Load("Bad"));
  EXPECT_TRUE(g);
  EXPECT_EQ(engine.activeSceneName(), "Good");
  EXPECT_EQ(engine.Find("X"), nullptr);
}

TEST_F(ContentTest, ContentFolderFaultsNameTheirFile) {
  // Three faults are planted here: a name that leaves the scenes folder, a repeated name, and a
  // listed scene whose file is not written.
  dir.Write("build.json", R"({"scenes": ["S", "../S", "S"]})");
  dir.Write("assets/clips.json",
            R"({"assets": [{"name": "c", "kind": "TestClip", "length": "long"},
                           {"name": "d", "kind": "Sound"}]})");
  dir.Write("templates/Broken.json", "{");
  const ContentCheckReport report = CheckContent(dir.path());
  std::vector<std::string> texts;
  for (const ContentFault& f : report.faults) texts.push_back(f.ToString());
  // The faults follow the order of the checking steps, not that of the files' contents. The build
  // list comes first, then templates, then asset kinds, then asset fields, and missing scene files
  // last. This is why the kind of asset 1 is reported before the length of asset 0.
  ASSERT_EQ(texts.size(), 6u) << ::testing::PrintToString(texts);
  EXPECT_EQ(texts[0], "build.json: /scenes/1: scene name '../S' is not a plain file name");
  EXPECT_EQ(texts[1], "build.json: /scenes/2: scene 'S' is listed twice");
  EXPECT_TRUE(Matches(texts[2], "templates/Broken.json: /: bad JSON at line 1, column 2: ..."));
  EXPECT_EQ(texts[3], "assets/clips.json: /assets/1/kind: unknown asset kind 'Sound'");
  EXPECT_EQ(texts[4], "assets/clips.json: /assets/0/length: expected a number");
  EXPECT_EQ(texts[5], "build.json: /scenes/0: no scene file scenes/S.json");
}

// Truncated and mutated scene data must be refused or loaded, never crash (ASan watches).
TEST_F(ContentTest, DamagedSceneDataNeverCrashes) {
  dir.Write(
      "templates/Crate.json",
      R"({"components": [{"kind": "Probe", "target": "Lid"}], "children": [{"name": "Lid"}]})");
  dir.Write("build.json", R"({"scenes": ["S"]})");
  // Just gives the listed scene a file. The variants below are parsed from memory and not written
  // to disk.
  dir.Write("scenes/S.json", "{}");
  Open();
  // Uses many features at once, such as a transform, references, wired calls, a child and a
  // template with overrides, so that damage can hit many reading paths.
  const std::string good = R"({"name": "S", "objects": [
    {"id": 1, "name": "A", "tag": "Player", "layer": 3, "active": true,
     "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
     "components": [{"kind": "Probe", "label": "a", "count": 5, "mood": "Tense", "target": "B",
                     "peer": "A", "enabled": true,
                     "OnFire": [{"target": "B", "call": "SetActive", "arg": false},
                                {"target": "A", "component": "Probe", "call": "Ping", "arg": 2}]}],
     "children": [{"id": 2, "name": "C", "components": [{"kind": "DebugLog"}]}]},
    {"id": 3, "name": "B", "template": "Crate", "overrides": {".": {"Probe": {"count": 2}}}}]})";
  std::vector<std::string> variants;
  // Cuts the text after every third character, starting with the empty text.
  for (size_t n = 0; n < good.size(); n += 3) variants.push_back(good.substr(0, n));
  for (size_t i = 0; i < good.size(); i += 2) {
    // Puts each of these six characters at every second position, which makes about three variants
    // per character of the scene. Swapped quotes and brackets mostly break the grammar, while a
    // digit or letter often leaves valid JSON with a wrong key or value for the later steps to
    // judge.
    for (const char c : {'"', '}', ']', '0', 'x', ','}) {
      std::string v = good;
      v[i] = c;
      variants.push_back(v);
    }
  }
  int loaded = 0;
  for (const std::string& v : variants) {
    // A fresh list for each variant, so that a refusal below must have added its own fault.
    std::vector<ContentFault> f;
    const std::optional<nlohmann::json> j = ParseContentJson(v, "scenes/S.json", f);
    // Text that is not JSON ends here; the rest goes on to the scene rules.
    if (!j) continue;
    if (ValidateScene(lib.get(), *j, "S", f)) {
      ++loaded;
      // Whatever validation accepts must also build. A failure here means that the two steps
      // disagree about what a correct scene is.
      EXPECT_TRUE(BuildScene(engine, lib.get(), *j, "S", SceneBuildMode::Keep, f));
      // Runs a frame so that the hooks meet the odd values too, then empties the engine so that
      // the next variant does not build on top of this one.
      engine.Frame(1 / 60.f);
      engine.UnloadSceneObjects();
    } else {
      EXPECT_FALSE(f.empty());
    }
  }
  // Without this the loop could pass by refusing every variant and never reach the build step.
  EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace hg::test
