/*
 * Checks how the scene effects components look to code that reaches them by name: their registered
 * fields, the defaults and order of those fields, and their callable operations. The fixture's
 * constructor registers the kinds in the global TypeRegistry, and the tests look them up there by
 * string, without the component classes. Only the defaults test builds components; the other two
 * read registry data alone.
 */
#include <nlohmann/json.hpp>

#include "core/reflect/type_registry.h"
#include "tests/scene_fx/scene_fx_fixture.h"

namespace hg::test {
namespace {

using nlohmann::json;

struct FieldCase {
  const char* kind;
  const char* field;
  json value;  // the default, before scene data is applied
  bool settable;
};

// Defaults of a freshly made component, read back through its registered fields.
TEST_F(SceneFxTest, FieldsAreRegisteredWithTheirDefaults) {
  // Each value must match in JSON type as well as content: isDay expects the number 0, which would
  // not equal false. MaxTime is written 0.005f because JSON holds doubles, and the widened float
  // differs from the double 0.005. Empty lists need json::array(), since a bare {} would make
  // null.
  const FieldCase cases[] = {
      {"WeatherController", "skynight", nullptr, true},
      {"WeatherController", "skyday", nullptr, true},
      {"WeatherController", "isDay", 0, true},
      {"WeatherController", "dLight", nullptr, true},
      {"QT_LightBlink", "MinTime", 0.0f, true},
      {"QT_LightBlink", "MaxTime", 0.005f, true},
      {"QT_LightBlink", "MinIntensity", 0.0f, true},
      {"QT_LightBlink", "MaxIntensity", 4.0f, true},
      {"QT_LightBlink", "BlinkOn", true, true},
      {"QT_LightBlink", "pauseTime", 0.0f, false},
      {"toggleFloorLights", "floorToActivate", nullptr, true},
      {"toggleFloorLights", "floorToDeactivate", nullptr, true},
      {"HE_H_distortedLight", "distortColor", {1.0f, 1.0f, 1.0f, 1.0f}, true},
      {"HE_H_distortedLight", "baseColor", {1.0f, 1.0f, 1.0f, 1.0f}, true},
      {"HE_H_distortedLight", "blinkFrequency", 1.0f, true},
      {"HE_H_distortedLight", "blinkIterator", 0.0f, true},
      {"HE_H_distortedLight", "myLight", nullptr, true},
      {"EventScript", "obj", nullptr, true},
      {"OnEventCall", "blckScreen", nullptr, true},
      {"OnTriggerEnvent", "otherTag", "", true},
      {"OnTriggerEnvent", "otherObj", nullptr, false},
      {"TriggerEvent", "otherTag", "", true},
      {"AnotherTriggerEvent", "otherTag", "", true},
      {"AnotherTriggerEvent", "otherObj", nullptr, false},
      {"AnotherTriggerEvent", "counter", 0, true},
      {"SetFalseMe", "time", 2.0f, true},
      {"SetFalseMeReverse", "time", 2.0f, true},
      {"SetFalseMeReverse", "gb", nullptr, true},
      {"DestroyAfter", "time", 0.0f, true},
      {"ActiveMyWeapon", "setActive", nullptr, true},
      {"fruits_tester", "fruits", json::array(), true},
      {"destroyOnTriggerEnter", "objectsToDelete", json::array(), true},
      {"destroyOnTriggerEnter", "selfDestroy", true, true},
  };
  const TypeRegistry& r = TypeRegistry::Global();
  for (const FieldCase& c : cases) {
    const ComponentKind* kind = r.FindKind(c.kind);
    // A missing kind or field ends the whole test, since the next lines dereference the result; a
    // wrong default only marks its row and the loop goes on.
    ASSERT_NE(kind, nullptr) << c.kind;
    const ComponentKind* owner = nullptr;
    const FieldInfo* field = kind->FindField(c.field, &owner);
    ASSERT_NE(field, nullptr) << c.kind << "." << c.field;
    EXPECT_EQ(field->settable, c.settable) << c.kind << "." << c.field;
    // A new object per row keeps one case from affecting another. No frame runs before the read,
    // so a value set in a component's first frame would not show.
    GameComponent* made = engine.CreateObject("Probe").Add(*kind);
    ASSERT_NE(made, nullptr) << c.kind;
    // Here write produces the field's JSON value. It takes the component through the cast of
    // owner, the kind that FindField reported for the field.
    EXPECT_EQ(field->write(owner->cast(*made)), c.value) << c.kind << "." << c.field;
  }
}

TEST_F(SceneFxTest, FieldsAreListedInDeclarationOrder) {
  const TypeRegistry& r = TypeRegistry::Global();
  auto names = [&](const char* kind) {
    Strings out;
    for (const FieldInfo& f : r.FindKind(kind)->fields) out.push_back(f.name);
    return out;
  };
  // Vector equality checks order and length together, so adding, removing or moving a field needs
  // a change here. The event fields count too, although the defaults table leaves them out.
  EXPECT_EQ(names("OnTriggerEnvent"), (Strings{"OnTriggerEnterEvent", "OnTriggerExitEvent",
                                               "OnCollisionEnterEvent", "otherTag", "otherObj"}));
  EXPECT_EQ(names("EventScript"),
            (Strings{"OnEnableEvent", "OnDisableEvent", "OnCustomEvent", "obj"}));
  EXPECT_EQ(names("OnEventCall"), (Strings{"blckScreen", "crack", "crashSound"}));
  // A kind without fields must still be registered, because names dereferences what FindKind
  // returns.
  EXPECT_EQ(names("FoggController"), Strings{});
  EXPECT_EQ(names("DoNotDestroyOnLoad"), Strings{});
}

struct OpCase {
  const char* kind;
  const char* op;
  ArgType arg;
};

// What wiring, scripts and delayed calls by name reach.
TEST_F(SceneFxTest, OperationsAreRegisteredWithTheirArguments) {
  const OpCase cases[] = {
      {"WeatherController", "NightMode", ArgType::None},
      {"WeatherController", "nightLightandRain", ArgType::None},
      {"WeatherController", "VehLightsOn", ArgType::None},
      {"WeatherController", "SetFogOff", ArgType::None},
      {"FoggController", "SetFogOn", ArgType::None},
      {"FoggController", "SetFogOff", ArgType::None},
      {"EventScript", "DoSomeThing", ArgType::None},
      {"EventScript", "LateCallObj", ArgType::None},
      {"EventScript", "LateMe", ArgType::None},
      {"OnEventCall", "OnCrack", ArgType::None},
      {"OnEventCall", "NoCrack", ArgType::None},
      {"OnEventCall", "CamShake", ArgType::None},
      {"OnTriggerEnvent", "SetOtherObject", ArgType::Bool},
      {"TriggerEvent", "OnLevelComplete", ArgType::None},
      {"SetFalseMe", "SetFalse", ArgType::None},
      {"SetFalseMeReverse", "SetFalse", ArgType::None},
      {"DestroyAfter", "Destroy", ArgType::None},
      {"ActiveMyWeapon", "Active", ArgType::None},
  };
  const TypeRegistry& r = TypeRegistry::Global();
  for (const OpCase& c : cases) {
    const ComponentKind* kind = r.FindKind(c.kind);
    ASSERT_NE(kind, nullptr) << c.kind;
    // The lookup takes the name and the argument type together, so SetOtherObject is asked for as
    // an operation with a bool. The operation is found but not called.
    EXPECT_NE(kind->FindOp(c.op, c.arg), nullptr) << c.kind << "." << c.op;
  }
}

}  // namespace
}  // namespace hg::test
