// The kind reference: docs/kinds.md is what the program prints, every kind says what it is and
// which folder it comes from, and the listing shows the table's facts.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/designer/kind_reference.h"
#include "app/headless/options.h"
#include "app/register_all_kinds.h"
#include "core/content/asset_factories.h"
#include "core/reflect/type_registry.h"

namespace hg {
namespace {

using json = nlohmann::json;

// Builds the reference on first use and keeps it for the whole run, so pointers that FindKind and
// Entry return into it stay valid across tests.
const json& Reference() {
  static const json reference = [] {
    // Has to come before the next line, which reads the registry and the asset kinds.
    RegisterAllKinds();
    return KindReferenceJson(TypeRegistry::Global(), AssetFactories::Global().Kinds());
  }();
  return reference;
}

// Searches every folder, since callers know only the kind's name; gives null when there is none.
// The const operator[] does not add missing keys, so "folders", "kinds" and "name" must be
// present.
const json* FindKind(const std::string& name) {
  for (const json& folder : Reference()["folders"]) {
    for (const json& kind : folder["kinds"]) {
      if (kind["name"] == name) return &kind;
    }
  }
  return nullptr;
}

// Works on any array of objects with a "name": fields, operations, events or enums. The result
// points into the list, which must outlive it.
const json* Entry(const json& list, const std::string& name) {
  for (const json& e : list) {
    if (e["name"] == name) return &e;
  }
  return nullptr;
}

TEST(KindsDoc, MatchesTheProgram) {
  // Binary mode keeps line endings as they are, so the comparison is byte for byte. If the file
  // cannot be opened, the text stays empty and the test fails below.
  std::ifstream in(HG_KINDS_DOC, std::ios::binary);
  std::ostringstream committed;
  committed << in.rdbuf();
  const std::string printed = KindReferenceMarkdown(Reference());
  // Compares inside EXPECT_TRUE so that a mismatch prints the command to run, not two whole
  // documents.
  EXPECT_TRUE(committed.str() == printed)
      << "docs/kinds.md differs from what the program prints; regenerate it with\n  "
      << KindReferenceRegenerateCommand(HG_PROGRAM, HG_KINDS_DOC);
}

TEST(KindsDoc, EveryKindSaysWhatItIsAndWhereItComesFrom) {
  const std::set<std::string> folders = {"core",  "doors",  "locks",    "flow",
                                         "story", "actors", "scene_fx", "loot"};
  std::vector<std::string> order;
  for (const json& folder : Reference()["folders"]) {
    const std::string name = folder["name"];
    order.push_back(name);
    EXPECT_TRUE(folders.count(name)) << "unknown folder " << name;
    for (const json& kind : folder["kinds"]) {
      // EXPECT rather than ASSERT, so one run names every kind that lacks a doc.
      EXPECT_FALSE(kind["doc"].get<std::string>().empty())
          << kind["name"] << " (" << name << ") has no one-line doc: add .Doc(\"...\") to its "
          << "registration, from the first line of the class's doc comment";
    }
  }
  // Must stop the test here: front() and begin() + 1 below are invalid on an empty vector.
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "core") << "engine kinds come first";
  // The subsystems follow in build order (a folder may use the kinds of those before it).
  const std::vector<std::string> build_order = {"doors",  "locks",    "flow", "story",
                                                "actors", "scene_fx", "loot"};
  std::vector<std::string> seen(order.begin() + 1, order.end());
  // Takes the build order and keeps only the folders that were seen. Seen {doors, flow} passes
  // although locks is absent; seen {locks, doors} fails against {doors, locks}, and so does a
  // repeated or unknown folder.
  std::vector<std::string> expected;
  for (const std::string& f : build_order) {
    if (std::find(seen.begin(), seen.end(), f) != seen.end()) expected.push_back(f);
  }
  EXPECT_EQ(seen, expected);
}

TEST(KindsDoc, ListsFieldsOperationsEventsAndEnumerations) {
  const json* door = FindKind("DoorMain");
  ASSERT_NE(door, nullptr);
  const json* close = Entry((*door)["fields"], "time_to_timed_close");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ((*close)["type"], "float");
  EXPECT_EQ((*close)["default"], 5.0);
  EXPECT_EQ((*close)["settable"], true);
  const json* closing = Entry((*door)["fields"], "closing_type");
  ASSERT_NE(closing, nullptr);
  // An enumeration's default is listed by name, not by number.
  EXPECT_EQ((*closing)["default"], "AUTO_CLOSE");
  const json* open = Entry((*door)["operations"], "TryToOpen");
  ASSERT_NE(open, nullptr);
  // The argument is a plain int; argKind names the enumeration its values come from.
  EXPECT_EQ((*open)["arg"], "int");
  EXPECT_EQ((*open)["argKind"], "OPEN_DIRECTION");
  EXPECT_NE(Entry((*door)["events"], "OnUnlock"), nullptr);
  EXPECT_EQ(Entry((*door)["fields"], "OnUnlock"), nullptr) << "events are not listed as fields";

  const json* trigger = FindKind("DoorTriggerClass");
  ASSERT_NE(trigger, nullptr);
  const json* enter = Entry((*trigger)["events"], "OnTrigerEnterUnlocked");
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ((*enter)["type"], "StatementEvent");

  // A float default keeps a float's digits: 0.3, not 0.30000001192092896.
  const std::string text = Reference().dump();
  // Searches the whole dump, so it covers the defaults of all kinds. Six zeros and a 1 are the
  // mark of a float widened to double; a genuine value such as 10000001 would trip it too.
  EXPECT_EQ(text.find("0000001"), std::string::npos);

  // Without this flag the test would pass when no folder lists the enumeration, as the checks in
  // the loop would never run.
  bool found = false;
  for (const json& folder : Reference()["folders"]) {
    if (const json* e = Entry(folder["enums"], "DOOR_CLOSE_TYPE")) {
      found = true;
      EXPECT_EQ(folder["name"], "doors");
      EXPECT_EQ((*e)["values"].size(), 4u);
      EXPECT_EQ((*e)["values"][1], (json{{"name", "TIMED_CLOSE"}, {"value", 1}}));
    }
  }
  EXPECT_TRUE(found);
}

TEST(KindsDoc, TableCellsKeepTheirPipes) {
  // A hand-made reference with one kind and one field. In nlohmann::json a brace list whose
  // elements are all pairs starting with a string becomes an object, and other non-empty lists
  // become arrays. Empty lists are spelled json::array() because bare braces would give null.
  const json reference = {{"folders",
                           {{{"name", "core"},
                             {"kinds",
                              {{{"name", "K"},
                                {"doc", "A kind."},
                                {"base", nullptr},
                                {"placeable", true},
                                {"fields",
                                 {{{"name", "f"},
                                   {"type", "string"},
                                   {"default", "a|b"},
                                   {"settable", false},
                                   {"sceneName", false}}}},
                                {"operations", json::array()},
                                {"events", json::array()}}}},
                             {"records", json::array()},
                             {"enums", json::array()}}}}};
  const std::string md = KindReferenceMarkdown(reference);
  // An unescaped pipe would end the Markdown cell early, so a|b has to appear as a\|b inside its
  // JSON quotes. A field that is not settable shows "never (run-time state)" in the last column.
  EXPECT_NE(md.find("| `f` | string | `\"a\\|b\"` | never (run-time state) |"), std::string::npos)
      << md;
}

TEST(DesignerOptions, GoTogether) {
  EXPECT_EQ(ParseOptions({"--list-kinds", "--json"}).error, "");
  EXPECT_EQ(ParseOptions({"--list-kinds", "--json"}).options.mode, Options::Mode::ListKinds);
  EXPECT_EQ(ParseOptions({"--json"}).error, "--json goes with --list-kinds");
  // The complaint is about --out, so "Level" was accepted as the value of --map.
  EXPECT_EQ(ParseOptions({"--map", "Level"}).error, "--map needs --out FILE.png");
  EXPECT_EQ(ParseOptions({"--out", "x.png"}).error, "--out goes with --map SCENE");
  EXPECT_EQ(ParseOptions({"--check", "--watch"}).error,
            "--watch goes with a windowed or a --headless run");
  // Covers the --map=Level spelling as well as values given as separate arguments.
  const ParsedOptions map = ParseOptions({"--map=Level", "--out", "m.png", "--width", "800"});
  EXPECT_EQ(map.error, "");
  EXPECT_EQ(map.options.mode, Options::Mode::Map);
  EXPECT_EQ(map.options.mapScene, "Level");
  EXPECT_EQ(map.options.out, "m.png");
  EXPECT_TRUE(ParseOptions({"--headless", "--watch"}).options.watch);
}

}  // namespace
}  // namespace hg
