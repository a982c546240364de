/*
 * Checks the names under which the loot components are registered: their fields with default
 * values, the numbers behind the loot types, and the operations that can be wired by name. Each
 * test fills the global registry itself, as no fixture is used here, and then looks the entries up
 * by the strings that data would use. Registration has to bear repeating, because tests run in one
 * process share that registry.
 */
#include "tests/loot/loot_fixture.h"

namespace hg::test {
namespace {

// `value` is the JSON form of the default: an enum appears as its name, an unset reference as null
// and a vector as an array of three numbers.
struct DefaultCase {
  const char* kind;
  const char* field;
  nlohmann::json value;
};

// Scene data starts from these values; a wrong default changes every loot in every scene.
TEST(LootKindsTest, FieldsAreRegisteredWithTheirDefaults) {
  TypeRegistry& r = TypeRegistry::Global();
  RegisterPhysicsKinds(r);
  RegisterAudioKinds(r);
  RegisterRenderKinds(r);
  RegisterUiKinds(r);
  RegisterLootKinds(r);
  const DefaultCase cases[] = {
      {"LootManager", "totalMoney", 0},
      {"LootManager", "totalHP", 0},
      {"LootManager", "labelTotalGem", nullptr},
      {"LootObject", "lootType", "Money"},
      {"LootObject", "lootValueMin", 0},
      {"LootObject", "lootValueMax", 0},
      {"LootObject", "lootValue", 0},
      {"LootObject", "showHighlight", false},
      {"LootObject", "playAudio", false},
      {"LootObject", "showEffects", false},
      {"LootObject", "displayValue", false},
      {"LootObject", "valuePrefix", ""},
      {"LootObject", "valueSuffix", ""},
      {"LootObject", "highlightEffect", nullptr},
      {"LootGenerator", "mountPoints", nullptr},
      {"TextBehaviour", "alpha", 1.0},
      {"TextBehaviour", "fadeOut", false},
      {"LookAtCamera", "alwaysLookAt", true},
      {"LookAtCamera", "offsetRotation", {0.0, 0.0, 0.0}},
      {"SpinAndBounce", "spinRate", 0.0},
      {"SpinAndBounce", "bounceAmount", 0.25f},
      {"SpinAndBounce", "bounceSpeed", 3.0},
  };
  for (const DefaultCase& c : cases) {
    const ComponentKind* kind = r.FindKind(c.kind);
    ASSERT_NE(kind, nullptr) << c.kind;
    const FieldInfo* field = kind->FindField(c.field, nullptr);
    ASSERT_NE(field, nullptr) << c.kind << "." << c.field;
    EXPECT_TRUE(field->settable) << c.kind << "." << c.field;
    // The component is created without a scene object, so the values read are those it is
    // constructed with.
    const std::unique_ptr<GameComponent> fresh = kind->create();
    // `cast` turns the base component into the pointer that the field's writer expects. JSON
    // numbers compare by value, so an integer 0 also matches 0.0.
    EXPECT_EQ(field->write(kind->cast(*fresh)), c.value) << c.kind << "." << c.field;
  }
  // This kind has no row in the table above, so only its presence is checked.
  ASSERT_NE(r.FindKind("DestroyParticleSystem"), nullptr);
  const EnumKind* types = r.FindEnum("LootType");
  ASSERT_NE(types, nullptr);
  // LootTotalTest uses these numbers as array indices, so reordering the enum breaks that test as
  // well.
  EXPECT_EQ(*types->Find("Money"), 0);
  EXPECT_EQ(*types->Find("Health"), 1);
  EXPECT_EQ(*types->Find("Ammo"), 2);
  EXPECT_EQ(*types->Find("Experience"), 3);
}

TEST(LootKindsTest, WiringOperationsAreRegisteredWithTheirArguments) {
  TypeRegistry& r = TypeRegistry::Global();
  RegisterLootKinds(r);
  const struct {
    const char* kind;
    const char* op;
    ArgType arg;
  } cases[] = {
      {"LootObject", "CollectLoot", ArgType::None},
      {"LootObject", "OnCollect", ArgType::None},
      {"LootGenerator", "GenerateLoot", ArgType::None},
      {"LootGenerator", "SpawnLootObject", ArgType::Object},
  };
  for (const auto& c : cases) {
    const ComponentKind* kind = r.FindKind(c.kind);
    ASSERT_NE(kind, nullptr) << c.kind;
    // The lookup takes the argument type along with the name, so an operation registered under the
    // right name with another argument type fails here.
    EXPECT_NE(kind->FindOp(c.op, c.arg), nullptr) << c.kind << "." << c.op;
  }
}

}  // namespace
}  // namespace hg::test
