// Content that must never be taken quietly or allowed to exhaust the game: duplicate keys,
// numbers no float holds, nesting past the readers' depth, template expansions past the object
// limit, and scene names in data that the build list does not hold.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/content/content_check.h"
#include "core/content/json_file.h"
#include "core/content/run_settings.h"
#include "core/content/scene_loader.h"
#include "tests/core_content/content_fixture.h"

namespace hg::test {
namespace {

// One refused document and the exact fault texts it must give, in order. An expected text that
// ends in "..." is matched as a prefix only, for pointers too long to write out.
struct StrictCase {
  std::string label;
  std::string text;
  std::vector<std::string> faults;
};

const std::vector<StrictCase>& StrictCases() {
  // Pointers follow JSON Pointer escaping, so the key a/b appears as a~1b. In
  // AfterNestedListsAndObjects, /x/2/2 is the third item of the third list in x: the reader must
  // go back to the outer index after each nested list or object closes, or the number would be
  // reported at the wrong place.
  static const std::vector<StrictCase> cases = {
      {"SecondObjectsList",
       R"({"name": "S", "objects": [{"name": "A"}], "objects": []})",
       {"scenes/S.json: /objects: duplicate key 'objects' (each key may appear once in an "
        "object)"}},
      {"NestedDuplicateWithEscapedPointer",
       R"({"objects": [{"name": "A"}, {"components": [{"kind": "Probe", "a/b": 1, "a/b": 2}]}]})",
       {"scenes/S.json: /objects/1/components/0/a~1b: duplicate key 'a/b' (each key may appear "
        "once in an object)"}},
      {"EveryDuplicateIsReported",
       R"({"a": 1, "a": 2, "b": {"c": 1, "c": 1}})",
       {"scenes/S.json: /a: duplicate key 'a' (each key may appear once in an object)",
        "scenes/S.json: /b/c: duplicate key 'c' (each key may appear once in an object)"}},
      {"PositionBeyondFloatRange",
       R"({"objects": [{"name": "A", "transform": {"position": [0, 1e39, 0]}}]})",
       {"scenes/S.json: /objects/0/transform/position/1: number 1e39 is beyond the float range"}},
      {"NegativeBeyondFloatRange",
       R"({"objects": [], "x": [-3.5e38]})",
       {"scenes/S.json: /x/0: number -3.5e38 is beyond the float range"}},
      {"AfterNestedListsAndObjects",
       R"({"x": [[1, 2], {"y": [0]}, [3, {"z": 1}, 1e39]], "w": {"v": 1, "v": 2}})",
       {"scenes/S.json: /x/2/2: number 1e39 is beyond the float range",
        "scenes/S.json: /w/v: duplicate key 'v' (each key may appear once in an object)"}},
      {"HugeExponent",
       R"({"x": 1e400})",
       {"scenes/S.json: /x: number 1e400 is beyond the float range"}},
      {"NestingPastTheLimit",
       std::string(600, '[') + std::string(600, ']'),
       {"scenes/S.json: /0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
        "0/..."}},
  };
  return cases;
}

class StrictJsonTest : public ::testing::TestWithParam<StrictCase> {};

TEST_P(StrictJsonTest, IsRefusedWithEveryFaultAtItsPointer) {
  const StrictCase& c = GetParam();
  std::vector<ContentFault> faults;
  EXPECT_FALSE(ParseContentJson(c.text, "scenes/S.json", faults).has_value());
  // Fatal on purpose: the loop indexes c.faults by the parser's own count, so a longer fault list
  // would read past the end of the expected one.
  ASSERT_EQ(faults.size(), c.faults.size());
  for (size_t i = 0; i < faults.size(); ++i) {
    const std::string& want = c.faults[i];
    const std::string got = faults[i].ToString();
    // The size test keeps a bare "..." from turning into an empty prefix, which every fault text
    // would match.
    if (want.size() > 3 && want.ends_with("...")) {
      EXPECT_TRUE(got.starts_with(want.substr(0, want.size() - 3))) << got;
    } else {
      EXPECT_EQ(got, want);
    }
  }
}

// The labels become part of the test names, so each must be unique and hold nothing but letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, StrictJsonTest, ::testing::ValuesIn(StrictCases()),
                         [](const auto& info) { return info.param.label; });

TEST(StrictJsonTest, NumbersAtTheEdgesOfTheFloatRangeStillRead) {
  std::vector<ContentFault> faults;
  // Being in range is enough, exactness is not asked for: 3.4e38 lies just under the float maximum
  // of about 3.4028e38, 1e-45 still rounds to the smallest subnormal, and 9007199254740993 is 2^53
  // + 1, which no double holds exactly.
  const auto j = ParseContentJson(R"({"a": [3.4e38, -3.4e38, 1e-45, 0, 9007199254740993]})",
                                  "scenes/S.json", faults);
  ASSERT_TRUE(j.has_value());
  EXPECT_TRUE(faults.empty());
  // 500 levels read here while the table's 600 are refused, so the depth limit may move between
  // those two without touching either test.
  EXPECT_TRUE(ParseContentJson(std::string(500, '[') + std::string(500, ']'), "s", faults));
}

// The loaders walk the tree the reader builds: it must be the plain parser's own, value types
// (unsigned for non-negative integers) and key order included.
TEST(StrictJsonTest, TreeIsThePlainParsersTree) {
  const std::string text = R"({"b": [1, -2, 18446744073709551615, -9223372036854775808, 2.5,
      1e-300, 1E3, -0, 0.0, true, false, null, "", "t\u00e9\n\"x\"", [], {}, [[{}]]],
      "a": {"z": {"y": "\ud83d\ude00"}, "a~/b": 0}, "c": 123456789012345678901234567890})";
  std::vector<ContentFault> faults;
  const auto j = ParseContentJson(text, "scenes/S.json", faults);
  ASSERT_TRUE(j.has_value());
  EXPECT_TRUE(faults.empty());
  // The text has no duplicate keys, since the plain parser would quietly accept them and the two
  // trees could then differ for a good reason.
  const nlohmann::json plain = nlohmann::json::parse(text);
  EXPECT_EQ(*j, plain);
  // Equality compares numbers by value across types, so 1 and 1.0 are equal to it. The dump tells
  // those two apart, but prints signed and unsigned 1 alike, hence the type checks that follow.
  EXPECT_EQ(j->dump(), plain.dump());
  EXPECT_TRUE((*j)["b"][0].is_number_unsigned());
  // is_number_integer() is true for unsigned values too, so the second half is what shows that -2
  // is stored as signed.
  EXPECT_TRUE((*j)["b"][1].is_number_integer() && !(*j)["b"][1].is_number_unsigned());
  // Thirty digits do not fit in 64 bits, so the value falls back to a double rather than wrapping
  // or failing.
  EXPECT_TRUE((*j)["c"].is_number_float());
}

TEST_F(ContentTest, DuplicateObjectsListRefusesTheSceneInsteadOfLoadingItEmpty) {
  dir.Write("build.json", R"({"scenes": ["S"]})");
  dir.Write("scenes/S.json",
            R"({"name": "S", "objects": [{"name": "A", "components": [{"kind": "Probe"}]}],
                "objects": []})");
  Open();
  EXPECT_FALSE(Load("S"));
  ASSERT_EQ(faults.size(), 1u);
  // The fault points at the repeated key itself. A reader that let the last key win would keep the
  // empty list and load a scene without A.
  EXPECT_EQ(faults[0].pointer, "/objects");
  EXPECT_FALSE(CheckContent(dir.path()).ok());
}

// Ten copies of the next template, `levels` deep: 10^levels objects if nothing stops it.
void WriteTenfoldChain(const TempFolder& dir, int levels) {
  for (int level = 1; level <= levels; ++level) {
    std::string children;
    for (int i = 0; i < 10; ++i) {
      if (!children.empty()) children += ", ";
      // Level 1 ends the chain with plain objects; every higher level refers to the file one below
      // it. With the template's own root counted, Tn holds 1 + 10 * T(n-1) objects: 11, 111, 1111,
      // 11111.
      children += level == 1 ? R"({"name": "Leaf"})"
                             : R"({"template": "T)" + std::to_string(level - 1) + R"("})";
    }
    // The raw strings are cut in the middle of a JSON string: the first stops right after the T,
    // the number follows, and the next opens with the closing quote of the name.
    dir.Write("templates/T" + std::to_string(level) + ".json",
              R"({"name": "T)" + std::to_string(level) + R"(", "children": [)" + children + "]}");
  }
}

// Lets a test lower the process-wide limits. They are saved before the body and put back in
// TearDown, which gtest runs even after a fatal assertion, so a small limit can't leak into later
// tests.
class ObjectLimitTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    saved_ = RunSettings::Global();
  }
  void TearDown() override { RunSettings::Global() = saved_; }
  RunSettings saved_;
};

TEST_F(ObjectLimitTest, DefaultLimitFitsAPhone) {
  // Reads a freshly constructed RunSettings, not the global one, so the result does not depend on
  // what was set elsewhere.
  EXPECT_EQ(RunSettings().maxSceneObjects, 200000u);
}

TEST_F(ObjectLimitTest, TenfoldTemplatesNineDeepAreRefusedNamingTheChain) {
  RunSettings::Global().maxSceneObjects = 5000;  // the default, scaled down for a quick test
  WriteTenfoldChain(dir, 9);
  dir.Write("build.json", R"({"scenes": ["S"]})");
  dir.Write("scenes/S.json", R"({"name": "S", "objects": [{"name": "A"}, {"template": "T9"}]})");
  Open();
  ASSERT_TRUE(open_faults.empty());
  LogCapture log;
  EXPECT_FALSE(Load("S"));
  ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(FaultTexts());
  // Objects count depth first. A and the roots of T9 to T4 make 7, four whole T3 copies bring
  // 4451, the next T3 root and four T2 copies 4896, the next T2 root and nine T1 copies 4996, and
  // one more T1 root 4997. Its children 0 to 2 reach 5000, so /children/3 is the one refused.
  EXPECT_EQ(faults[0].ToString(),
            "scenes/S.json: /objects/1/template: more than 5000 objects in one scene (the limit); "
            "stopped while expanding templates T9 -> T8 -> T7 -> T6 -> T5 -> T4 -> T3 -> T2 -> "
            "T1 (templates/T1.json: /children/3)");
  // A refused load leaves no half-built objects behind, even though thousands were counted before
  // the limit was met.
  EXPECT_TRUE(engine.objects().empty());

  const ContentCheckReport report = CheckContent(dir.path());
  EXPECT_FALSE(report.ok());
  EXPECT_EQ(report.faults.front().ToString(), faults[0].ToString());
  // Each template deep enough to pass the limit is reported from its own check too.
  EXPECT_EQ(report.faults.size(), 1u + 6u) << ::testing::PrintToString(report.faults.size());
}

TEST_F(ObjectLimitTest, SceneUpToTheLimitLoadsAndOneMoreIsRefused) {
  RunSettings::Global().maxSceneObjects = 111;  // T2 is 1 + 10 * (1 + 10) objects
  WriteTenfoldChain(dir, 2);
  dir.Write("build.json", R"({"scenes": ["Fits", "Over"]})");
  dir.Write("scenes/Fits.json", R"({"objects": [{"template": "T2"}]})");
  dir.Write("scenes/Over.json", R"({"objects": [{"template": "T2"}, {"name": "One more"}]})");
  Open();
  EXPECT_TRUE(Load("Fits")) << ::testing::PrintToString(FaultTexts());
  EXPECT_EQ(engine.objects().size(), 111u);
  EXPECT_FALSE(Load("Over"));
  ASSERT_EQ(faults.size(), 1u);
  // The 112th object is a plain one, so the text names no template chain. The fault falls on
  // /objects/1 and not on the first entry, which shows that the 111 objects of Fits are not
  // carried into this count.
  EXPECT_EQ(faults[0].ToString(),
            "scenes/Over.json: /objects/1: more than 111 objects in one scene (the limit)");
  // The refused load must leave the scene that was running in place.
  EXPECT_EQ(engine.activeSceneName(), "Fits");
}

TEST_F(ObjectLimitTest, EveryLevelOfTenfoldTemplatesCountsEachObjectOnce) {
  WriteTenfoldChain(dir, 4);
  dir.Write("build.json", R"({"scenes": ["S"]})");
  Open();
  size_t objects = 1;
  for (int level = 1; level <= 4; ++level) {
    objects = 1 + 10 * objects;  // the root and ten copies of the level below
    // The limit is set to exactly the expected size, so counting a single object twice at any
    // level would refuse the copy.
    RunSettings::Global().maxSceneObjects = objects;
    std::vector<ContentFault> f;
    // A new engine for each level, so that its object count covers this one copy alone.
    Engine scratch;
    EXPECT_NE(BuildTemplateCopy(scratch, lib.get(), *lib->FindTemplate("T" + std::to_string(level)),
                                nullptr, nullptr, nullptr, SceneBuildMode::Keep, f),
              nullptr)
        << level << ": " << (f.empty() ? "" : f[0].ToString());
    EXPECT_EQ(scratch.objects().size(), objects);
  }
  // The same through a scene, as `--check` and a load build it.
  dir.Write("scenes/S.json", R"({"objects": [{"template": "T4"}, {"template": "T4"}]})");
  // After the loop objects holds T4's 11111, so two copies need 22222. The scene itself adds none.
  RunSettings::Global().maxSceneObjects = 2 * objects;
  std::vector<ContentFault> f;
  const auto scene = lib->ReadScene("S", f);
  ASSERT_TRUE(scene.has_value());
  EXPECT_TRUE(ValidateScene(lib.get(), *scene, "S", f)) << (f.empty() ? "" : f[0].ToString());
}

TEST_F(ObjectLimitTest, ComponentsAreLimitedToo) {
  RunSettings::Global().maxSceneComponents = 4;
  dir.Write("build.json", R"({"scenes": ["S"]})");
  dir.Write("templates/Many.json", R"({"components": [{"kind": "DebugLog"}, {"kind": "DebugLog"},
                                                      {"kind": "DebugLog"}]})");
  dir.Write("scenes/S.json", R"({"objects": [{"template": "Many"}, {"template": "Many"}]})");
  Open();
  EXPECT_FALSE(Load("S"));
  ASSERT_EQ(faults.size(), 1u);
  // The first copy uses three of the four components. The second copy's component 0 is the fourth
  // and its component 1 the fifth, which is where the fault points.
  EXPECT_EQ(faults[0].ToString(),
            "scenes/S.json: /objects/1/template: more than 4 components in one scene (the "
            "limit); stopped while expanding templates Many (templates/Many.json: "
            "/components/1)");
}

TEST_F(ContentTest, CheckLooksUpWiredAndFieldSceneNamesInTheBuildList) {
  dir.Write("build.json", R"({"scenes": ["Menu", "Level"]})");
  dir.Write("scenes/Level.json", R"({"objects": []})");
  // Some names here must pass: Level is in the list, an empty sceneName field counts as unset, and
  // Nowhere is only text for Log. An empty arg to LoadByName is still a fault, because that call
  // would ask for a scene by that name.
  dir.Write("scenes/Menu.json", R"({"objects": [{"name": "Switch", "components": [
      {"kind": "SceneSwitch", "sceneName": "Level"},
      {"kind": "SceneSwitch", "sceneName": "Escape"},
      {"kind": "SceneSwitch", "sceneName": ""},
      {"kind": "Probe", "OnFire": [
          {"target": "Switch", "component": "SceneSwitch", "call": "LoadByName", "arg": "Level"},
          {"target": "Switch", "component": "SceneSwitch", "call": "LoadByName", "arg": "../Escape"},
          {"target": "Switch", "component": "SceneSwitch", "call": "LoadByName", "arg": ""},
          {"target": "DebugLog", "component": "DebugLog", "call": "Log", "arg": "Nowhere"}]}]},
      {"name": "Wall", "template": "Exit", "overrides": {".": {"SceneSwitch": {"sceneName": "Gone"}}}},
      {"name": "DebugLog", "components": [{"kind": "DebugLog"}]}]})");
  dir.Write("templates/Exit.json", R"({"components": [{"kind": "SceneSwitch", "sceneName": "Lobby"},
      {"kind": "Probe", "OnFire": [{"target": ".", "component": "SceneSwitch", "call": "LoadByName",
                                    "arg": "MainMenu"}]}]})");
  const ContentCheckReport report = CheckContent(dir.path());
  std::vector<std::string> texts;
  for (const ContentFault& f : report.faults) texts.push_back(f.ToString());
  // The order is compared too: scene faults come before template faults, each in document order.
  // Lobby appears once, under the template's own file, and not again through Wall, which uses that
  // template.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "scenes/Menu.json: /objects/0/components/1/sceneName: scene 'Escape' is not "
                       "in the build list",
                       "scenes/Menu.json: /objects/0/components/3/OnFire/1/arg: scene '../Escape' "
                       "is not in the build list",
                       "scenes/Menu.json: /objects/0/components/3/OnFire/2/arg: scene '' is not "
                       "in the build list",
                       "scenes/Menu.json: /objects/1/overrides/./SceneSwitch/sceneName: scene "
                       "'Gone' is not in the build list",
                       "templates/Exit.json: /components/0/sceneName: scene 'Lobby' is not in the "
                       "build list",
                       "templates/Exit.json: /components/1/OnFire/0/arg: scene 'MainMenu' is not "
                       "in the build list",
                   }));
  // At run time the scene still loads: a name is refused when the load is asked for.
  Open();
  EXPECT_TRUE(Load("Menu")) << ::testing::PrintToString(FaultTexts());
}

}  // namespace
}  // namespace hg::test
