/*
 * Checks what the registry holds for the actor components against a hand-written table. Each row
 * names a kind, its fields with default values, the fields closed to scene data and its
 * operations. The fixture's constructor fills the global registry, then the one parameterised test
 * looks up the row's kind, makes a fresh component and compares field by field. A field added,
 * renamed, moved or given another default needs the same change in its row.
 */
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "actors_fixture.h"

namespace hg::test {
namespace {

using nlohmann::json;

// Every kind with its fields in declaration order, their defaults (references read null), which
// of them scene data may set, and its operations.
struct KindCase {
  const char* kind;
  std::vector<std::pair<std::string, json>> fields;
  std::vector<std::string> state;  // fields scene data never sets
  std::vector<std::string> ops;
};

class KindsTest : public ActorsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindsTest, FieldsDefaultsAndOperationsAreRegistered) {
  const KindCase& c = GetParam();
  const ComponentKind* kind = TypeRegistry::Global().FindKind(c.kind);
  // Fatal checks, since the pointer and the create function are used right after; an EXPECT would
  // run on into a null one.
  ASSERT_NE(kind, nullptr);
  ASSERT_TRUE(kind->create);
  std::unique_ptr<GameComponent> fresh = kind->create();
  // The field accessors take an untyped pointer, so cast first turns the base-class object into
  // the address they work on.
  const void* owner = kind->cast(*fresh);
  // Has to be fatal: the loop below indexes the registered fields by the row's size.
  ASSERT_EQ(kind->fields.size(), c.fields.size());
  for (size_t i = 0; i < c.fields.size(); ++i) {
    const FieldInfo& f = kind->fields[i];
    EXPECT_EQ(f.name, c.fields[i].first);
    // Exact comparison through JSON, which keeps floats as doubles; the table therefore writes
    // 0.01f, as a plain 0.01 is a different double from the widened float.
    EXPECT_EQ(f.write(owner), c.fields[i].second) << f.name;
    const bool state = std::find(c.state.begin(), c.state.end(), f.name) != c.state.end();
    // Checked both ways: a listed field must be closed to scene data and an unlisted one must be
    // open to it.
    EXPECT_EQ(f.settable, !state) << f.name;
  }
  std::vector<std::string> ops;
  for (const OpInfo& op : kind->ops) ops.push_back(op.name);
  EXPECT_EQ(ops, c.ops);
}

// These two must stay above kKindCases: objects in one file are initialised in order of
// definition, and the rows copy them.
const json kNull = nullptr;
const json kNone = json::array();

// Row HealthManager, for example, has seven fields, of which only once is closed to scene data,
// and its empty last braces mean no operations. Odd spellings such as healthIdicator are the
// registered names and have to match letter for letter.
const KindCase kKindCases[] = {
    {"PlayerControls",
     {{"once", false},
      {"useHealth", false},
      {"totalHealthcapacity", 1.0f},
      {"currentHealth", 1.0f},
      {"healthDamageRate", 0.01f},
      {"BloodSplash", kNull},
      {"ifHealth", false},
      {"gameOver", false},
      {"previousPosition", {0.0f, 0.0f, 0.0f}}},
     {"once", "gameOver", "previousPosition"},
     {"HealthDamage", "Blood"}},
    {"HealthManager",
     {{"healthBar", kNull},
      {"healthIdicator", kNull},
      {"bloodSplash", kNull},
      {"bloodSplashChild", kNull},
      {"hlth", 0.0f},
      {"player", kNull},
      {"once", false}},
     {"once"},
     {}},
    {"HealthBarHandler",
     {{"healthBar", kNull}, {"filler", 0.0f}, {"player", kNull}},
     {"filler"},
     {"LowHealth", "InvokeHealth"}},
    {"PlayerHealthbar",
     {{"playerhealth", kNull}, {"healthbar", kNull}, {"totalHealth", 0.0f}},
     {"totalHealth"},
     {}},
    {"PlayerHunger",
     {{"playerhunger", kNull}, {"hungerbar", kNull}, {"totalHunger", 0.0f}},
     {"totalHunger"},
     {}},
    {"PlayerThrist",
     {{"playerthrist", kNull}, {"thirsthbar", kNull}, {"totalThirst", 0.0f}},
     {"totalThirst"},
     {}},
    {"HealthBooster", {{"myPlayer", kNull}, {"boostAmount", 0.0f}}, {}, {"BoostMyHealth"}},
    {"MyHealthBooster", {{"myPlayer", kNull}, {"boostAmount", 0.0f}}, {}, {"BoostMyHealth"}},
    {"HungerFiller", {{"myPlayer", kNull}, {"fillAmount", 0.0f}}, {}, {"FillMyHunger"}},
    {"DinoPatrol",
     {{"attackMode", false},
      {"attackAfter", 2.0f},
      {"AnimationState", ""},
      {"attackDistance", 0.0f},
      {"attackRadius", 0.0f},
      {"points", kNone},
      {"destPoint", 0},
      {"agent", kNull},
      {"player", kNull},
      {"myAnim", kNull},
      {"distance", 100.0f}},
     {"destPoint", "agent", "distance"},
     {"FindPlayer"}},
    {"enemyfollow",
     {{"player", kNull},
      {"myAnim", kNull},
      {"AnimDime", kNull},
      {"nma", kNull},
      {"nma2", kNull},
      {"isActive", true},
      {"startBool", false}},
     {"player", "nma", "nma2"},
     {"FindPlayer"}},
    {"FollowTargetAI",
     {{"agent", kNull},
      {"player", kNull},
      {"myAnim", kNull},
      {"stoppingDistance", 0.0f},
      {"distance", 100.0f}},
     {"agent", "distance"},
     {"FindPlayer"}},
    {"BrachAnimController",
     {{"myAnim", kNull}, {"OnStartEvent", kNone}},
     {},
     {"OnSetStateForState", "OnSetStateIdle"}},
    {"CrackTheWall",
     {{"tag", ""},
      {"plane", kNull},
      {"wallObj", kNull},
      {"wallBreaked", kNull},
      {"crack_1", kNull},
      {"crack_2", kNull},
      {"hitsToBreak", 2},
      {"counter", 0},
      {"isTrue", false},
      {"particle", kNull},
      {"particlePosition", kNull},
      {"myAnim", kNull}},
     {"counter"},
     {"CrackWall"}},
    {"cameraFollow",
     {{"TargetOB", kNull}, {"SmootFactor", 1.0f}, {"offSet", 0.01f}, {"Z", {0.0f, 0.0f, 0.0f}}},
     {"offSet", "Z"},
     {}},
    {"CamRotation",
     {{"orbitX", 0.0f},
      {"orbitY", 0.0f},
      {"minOrbitY", -20.0f},
      {"maxOrbitY", 80.0f},
      {"orbitXSpeed", 50.0f},
      {"orbitYSpeed", 50.0f},
      {"orbitSmooth", 10.0f},
      {"orbitReset", false},
      {"orbitResetTimer", 0.0f},
      {"oldOrbitX", 0.0f},
      {"oldOrbitY", 0.0f},
      {"orbitRotation", {0.0f, 0.0f, 0.0f, 1.0f}}},
     {"orbitResetTimer", "oldOrbitX", "orbitRotation"},
     {}},
    {"LookAt", {{"target", kNull}}, {}, {}},
    {"TransformObject", {{"obj", kNull}, {"pos", kNull}, {"time", 0.0f}}, {}, {"TransformMyObj"}},
};
// The kind becomes the test's name, so a kind can have only one row: gtest needs these names to be
// unique.
INSTANTIATE_TEST_SUITE_P(Actors, KindsTest, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.kind); });

}  // namespace
}  // namespace hg::test
