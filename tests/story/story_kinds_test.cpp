/*
 * Guards the names, argument types, defaults and field order under which the story components are
 * registered, since scene data and scripts find them by string and a rename would not fail to
 * compile. Both tests fill the global registry, look kinds up by name and compare what they find
 * with a table. They use no engine or scene: components are created straight from their kind, so
 * the values read are those left by construction.
 */
#include "tests/story/story_fixture.h"

namespace hg::test {
namespace {

struct OpCase {
  const char* kind;
  // The spelling must match the registered name exactly, including forms such as
  // "OnLevel_1_CrahAnim".
  const char* op;
  ArgType arg;
};

// The operations scene wiring and scripts reach by name, with the argument they take.
TEST(StoryKindsTest, WiringOperationsAreRegisteredWithTheirArguments) {
  // The registry is global and both tests register the same kinds, so registration has to tolerate
  // being repeated within one process.
  TypeRegistry& r = TypeRegistry::Global();
  RegisterUiKinds(r);
  RegisterFlowKinds(r);
  RegisterStoryKinds(r);
  const OpCase cases[] = {
      {"StoryMode", "StartDialog", ArgType::None},
      {"MissionManager", "OnLevel_1_CrahAnim", ArgType::None},
      {"MissionManager", "OnLevel_1_GamePlay", ArgType::None},
      {"TaskCounter", "killCounterFun", ArgType::None},
      {"HintCanvas", "InatializingValues", ArgType::None},
      {"HintCanvas", "ShowHint", ArgType::None},
      {"HintCanvas", "WatchVideoForHint", ArgType::None},
      {"HintCanvas", "TaskedCompleted", ArgType::Int},
      {"ColorChange", "ChangeMyColor", ArgType::None},
      {"HintScreen", "WantHint", ArgType::None},
      {"HintScreen", "WatchRewardedVideo10Cash", ArgType::None},
  };
  for (const OpCase& c : cases) {
    const ComponentKind* kind = r.FindKind(c.kind);
    // A missing kind ends the test because the next line dereferences it, while a missing
    // operation is reported and the loop goes on.
    ASSERT_NE(kind, nullptr) << c.kind;
    // The lookup takes the argument type as well as the name, so an operation registered with
    // another argument type counts as missing.
    EXPECT_NE(kind->FindOp(c.op, c.arg), nullptr) << c.kind << "." << c.op;
  }
}

struct DefaultCase {
  const char* kind;
  const char* field;
  // Numbers compare by value across JSON's integer and floating types, so 3.0 matches a float
  // member holding 3.
  nlohmann::json value;
  bool settable;
};

// Every field with the value it has before scene data is applied; run-time state is listed but
// not settable.
TEST(StoryKindsTest, FieldsHaveTheirDefaults) {
  TypeRegistry& r = TypeRegistry::Global();
  RegisterUiKinds(r);
  RegisterFlowKinds(r);
  RegisterStoryKinds(r);
  const DefaultCase cases[] = {
      {"StoryMode", "dialogNumber", 0, true},
      {"StoryMode", "dialog_A_Text_1", "", true},
      {"StoryMode", "dialog_B_Text_5", "", true},
      {"StoryMode", "delayTime", 3.0, true},
      {"StoryMode", "onStartEvnt", nlohmann::json::array(), true},
      {"MissionManager", "selectedVehIndex", 0, false},
      {"TaskCounter", "counter", 0, false},
      {"TimeClock", "totalTime", 100.0, true},
      {"TimeClock", "timeLeft", 100.0, true},
      {"TimeClock", "once", false, true},
      {"HintCanvas", "currentHint", 0, true},
      {"HintCanvas", "totalTask", 0, true},
      {"HintCanvas", "hintTextString", nlohmann::json::array(), true},
      {"ColorChange", "taskNum", 0, true},
      {"ColorChange", "myColor", nlohmann::json::array({0, 0, 0, 1}), false},
      {"HintScreen", "hints", nlohmann::json::array(), true},
  };
  for (const DefaultCase& c : cases) {
    const ComponentKind* kind = r.FindKind(c.kind);
    ASSERT_NE(kind, nullptr) << c.kind;
    // Receives the kind that declares the field. The component must be cast through that kind
    // before the field is read, since the field's accessor expects a pointer to the declaring
    // type.
    const ComponentKind* owner = nullptr;
    const FieldInfo* field = kind->FindField(c.field, &owner);
    ASSERT_NE(field, nullptr) << c.kind << "." << c.field;
    std::unique_ptr<GameComponent> made = kind->create();
    // Here write turns the member into JSON; it does not change the component.
    EXPECT_EQ(field->write(owner->cast(*made)), c.value) << c.kind << "." << c.field;
    EXPECT_EQ(field->settable, c.settable) << c.kind << "." << c.field;
  }
  // Adding, removing or moving a StoryMode field means updating this list, because the whole
  // vector is compared, order included.
  const std::vector<std::string> story_fields = {
      "dialogNumber",    "dialog_A_Text_1", "dialog_B_Text_1", "dialog_A_Text_2", "dialog_B_Text_2",
      "dialog_A_Text_3", "dialog_B_Text_3", "dialog_A_Text_4", "dialog_B_Text_4", "dialog_A_Text_5",
      "dialog_B_Text_5", "delayTime",       "dialogBoxA",      "dialogBoxB",      "dialogTxtA",
      "dialogTxtB",      "nextBtn",         "onStartEvnt"};
  std::vector<std::string> names;
  // The kind is not checked for null here: the loop above has already asserted that StoryMode
  // exists.
  for (const FieldInfo& f : r.FindKind("StoryMode")->fields) names.push_back(f.name);
  EXPECT_EQ(names, story_fields) << "declaration order";
}

}  // namespace
}  // namespace hg::test
