/*
 * Checks that the type registry can find component operations and enum values by the names scenes
 * and scripts use. A renamed or dropped registration still compiles, so a lookup at run time is
 * what reveals it.
 */
#include "tests/locks/locks_fixture.h"

namespace hg::test {
namespace {

struct OpCase {
  const char* kind;
  const char* op;
  // Part of the lookup: an operation registered under the right name but with another argument
  // type counts as missing.
  ArgType arg;
};

// The operations scene wiring and scripts reach by name, with the argument they take.
TEST(LocksKindsTest, WiringOperationsAreRegisteredWithTheirArguments) {
  // This test does not use the LocksTest fixture, so it has to register the kinds itself before
  // looking anything up.
  TypeRegistry& r = TypeRegistry::Global();
  RegisterPhysicsKinds(r);
  RegisterRenderKinds(r);
  RegisterUiKinds(r);
  RegisterDoorsKinds(r);
  RegisterLocksKinds(r);
  const OpCase cases[] = {
      {"LEVEL_CardHandler", "UE_PickupKeyCardByEnum", ArgType::Int},
      {"LEVEL_CardHandler", "UE_PickupCardByIndex", ArgType::Int},
      {"LEVEL_CardHandler", "IsCardPickedUp", ArgType::Int},
      {"LEVEL_CardHandler", "IsCardPicked", ArgType::Int},
      {"CardInSceneHandler", "PickupKeyCard", ArgType::None},
      {"CardInSceneHandler", "CanInteract", ArgType::None},
      {"LEVEL_pins_handler", "GetPinByIndex", ArgType::Int},
      {"LEVEL_pins_handler", "IsPINentered", ArgType::Int},
      {"PinInSceneHandler", "InteractWithPad", ArgType::None},
      {"PinInSceneHandler", "CantInteract", ArgType::None},
      {"PINpad", "EnterDigit", ArgType::Int},
      {"PINpad", "HidePinPadDelayed", ArgType::Int},
      {"PINpad", "SwitchPadState", ArgType::None},
      {"PINlightController", "SetStatusUE", ArgType::Int},
      {"SaveLoadManager", "SaveAll", ArgType::None},
      {"SaveLoadManager", "DeleteSavesForTargetLevel", ArgType::String},
      {"LookingScript", "DisableLook", ArgType::None},
      {"MovementScript", "EnableMovement", ArgType::None},
  };
  for (const OpCase& c : cases) {
    const ComponentKind* kind = r.FindKind(c.kind);
    // Stops the test at an unknown kind, since the next line dereferences it. A missing operation
    // only records a failure, and the remaining rows are still checked.
    ASSERT_NE(kind, nullptr) << c.kind;
    EXPECT_NE(kind->FindOp(c.op, c.arg), nullptr) << c.kind << "." << c.op;
  }
  const EnumKind* cards = r.FindEnum("KEY_CARD");
  ASSERT_NE(cards, nullptr);
  // Pins names to numbers in both directions, so reordering the enum values fails here.
  EXPECT_EQ(cards->NameOf(11), "KEY");
  EXPECT_EQ(*cards->Find("NONE"), 12);
  EXPECT_EQ(*r.FindEnum("PAD_INTERACTION_TYPES")->Find("RAY_MANUAL"), 1);
  EXPECT_EQ(*r.FindEnum("LIGHT_STATUS")->Find("CORRECT"), 2);
}

}  // namespace
}  // namespace hg::test
