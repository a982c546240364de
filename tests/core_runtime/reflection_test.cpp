/*
 * Tests the type registry: fields, events and operations described at run time and filled from
 * JSON. SetUp registers the kinds and builds a Target object with a Recorder and a MoodSetter,
 * plus an object H with a Holder whose fields are the ones read. Set() looks up a Holder field by
 * name, reads a JSON value into it and returns the faults as text. Event tests then fire the wired
 * event and look at the recorded calls or the changed component.
 */
#include <gtest/gtest.h>

#include "core/events/scene_event.h"
#include "core/reflect/enum_arg.h"
#include "core/reflect/type_registry.h"
#include "tests/core_runtime/recorder.h"

namespace hg::test {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// The values leave gaps on purpose of range checks: 3 lies between valid ones and 7 above them,
// and both must be refused.
enum class Mood { Calm = 0, Tense = 1, Dread = 5 };

}  // namespace
}  // namespace hg::test

namespace hg {
// A specialisation has to sit in the template's own namespace and be seen before Mood is first
// used as an argument, so the test namespaces are closed and reopened around it.
template <>
struct ArgTraits<test::Mood> : EnumArg<test::Mood> {};
}  // namespace hg

namespace hg::test {
namespace {

/// Takes a Mood by wiring; registered before Mood itself and before the kind it points at.
class MoodSetter : public GameComponent {
 public:
  Mood mood = Mood::Calm;
  Ref<Recorder> partner;
  void SetMood(Mood m) { mood = m; }
  // Takes a component pointer; wiring supplies it as an object path, from which the Recorder is
  // looked up.
  void Greet(Recorder* r) { partner = r; }
};

// A plain record rather than a component: it is read as a nested value inside Holder's list.
struct Prize {
  std::string unit;
  int amount = 0;
};

// Has one field for each sort of value the reader handles: numbers, enum, list of records, object
// and component references, and event.
class Holder : public GameComponent {
 public:
  int count = 3;
  float speed = 1.5f;
  Mood mood = Mood::Calm;
  std::vector<Prize> prizes;
  Ref<SceneObject> target;
  Ref<Recorder> recorder;
  SceneEvent OnFired;
};

class Resolver : public RefResolver {
 public:
  explicit Resolver(Engine& e) : engine_(e) {}
  // Goes through the engine's own lookup, so an inactive object does not resolve.
  SceneObject* ResolveObject(std::string_view path) override { return engine_.Find(path); }
  const Asset* ResolveAsset(std::string_view, std::string_view) override { return nullptr; }

 private:
  Engine& engine_;
};

class ReflectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Calls().clear();
    TypeRegistry& r = TypeRegistry::Global();
    // Registered first, so its argument and field types name kinds that do not exist yet.
    r.Component<MoodSetter>("MoodSetter")
        .Field("mood", &MoodSetter::mood)
        .Field("partner", &MoodSetter::partner)
        .Op("SetMood", &MoodSetter::SetMood)
        .Op("Greet", &MoodSetter::Greet);
    RegisterTestKinds();
    r.Enum<Mood>("Mood", {{"Calm", 0}, {"Tense", 1}, {"Dread", 5}});
    r.Record<Prize>("Prize").Field("unit", &Prize::unit).Field("amount", &Prize::amount);
    r.Component<Holder>("Holder")
        .Field("count", &Holder::count)
        .Field("speed", &Holder::speed)
        .Field("mood", &Holder::mood)
        .Field("prizes", &Holder::prizes)
        .Field("target", &Holder::target)
        .Field("recorder", &Holder::recorder)
        .Field("OnFired", &Holder::OnFired);
    // H has no Recorder and Target has one; the reference tests need both situations.
    target_ = &engine.CreateObject("Target");
    AddRecorder(*target_, "t");
    setter_ = target_->Add<MoodSetter>();
    holder_ = engine.CreateObject("H").Add<Holder>();
  }

  // Reads one field; returns the fault messages.
  Strings Set(std::string_view field, const json& value) {
    // Cleared on each call, so the returned list belongs to this read alone.
    faults_.clear();
    // Receives the kind that declares the field, which may be a base of the component's kind. The
    // read works on that type, so the component is cast through owner and not through its own
    // kind.
    const ComponentKind* owner = nullptr;
    const FieldInfo* f = holder_->kind()->FindField(field, &owner);
    EXPECT_NE(f, nullptr);
    // The pointer given here is the prefix of each reported location; nested readers add to it, as
    // in /components/0/prizes/0/amonut.
    ReadContext ctx{&resolver_, &faults_, "scene.json", "/components/0/" + std::string(field)};
    f->read(owner->cast(*holder_), value, ctx);
    Strings out;
    for (const ContentFault& fault : faults_) out.push_back(fault.pointer + ": " + fault.message);
    return out;
  }

  // Declared before the resolver, which is initialised with a reference to it.
  Engine engine;
  Resolver resolver_{engine};
  std::vector<ContentFault> faults_;
  // These three are owned by the engine and set in SetUp.
  SceneObject* target_ = nullptr;
  Holder* holder_ = nullptr;
  MoodSetter* setter_ = nullptr;
};

TEST_F(ReflectionTest, FieldsReadTheirTypes) {
  EXPECT_TRUE(Set("count", 7).empty());
  // A whole number is accepted for a float field, while 1.5 for the integer field is a fault.
  EXPECT_TRUE(Set("speed", 2).empty());
  EXPECT_TRUE(Set("mood", "Dread").empty());
  EXPECT_TRUE(Set("prizes", json::parse(R"([{"unit":"coins","amount":50}])")).empty());
  EXPECT_TRUE(Set("target", "Target").empty());
  // The value names an object; the reader then finds the Recorder on it.
  EXPECT_TRUE(Set("recorder", "Target").empty());
  EXPECT_EQ(holder_->count, 7);
  EXPECT_FLOAT_EQ(holder_->speed, 2.0f);
  EXPECT_EQ(holder_->mood, Mood::Dread);
  ASSERT_EQ(holder_->prizes.size(), 1u);
  EXPECT_EQ(holder_->prizes[0].amount, 50);
  EXPECT_EQ(holder_->target.get(), target_);
  EXPECT_EQ(holder_->recorder->label, "t");
  // An enum may be given by name or by number, as long as the number is one of its values.
  EXPECT_TRUE(Set("mood", 1).empty());
  EXPECT_EQ(holder_->mood, Mood::Tense);
}

struct BadValue {
  std::string field;
  // Holds JSON text that the test parses, so a string value needs its own inner quotes.
  std::string value;
  std::string fault;
};

class ReflectionFaultTest : public ReflectionTest,
                            public ::testing::WithParamInterface<BadValue> {};

TEST_P(ReflectionFaultTest, BadValueNamesPointerAndReason) {
  const BadValue& c = GetParam();
  const Strings faults = Set(c.field, json::parse(c.value));
  // Exactly one fault: a bad value must not set off follow-up messages.
  ASSERT_EQ(faults.size(), 1u) << c.value;
  EXPECT_EQ(faults[0], c.fault);
}

// The large number 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1, a valid Mood and a
// valid int for Ping, so the range has to be checked before narrowing. Misspelt names close to a
// known one also get a suggestion, as "amonut" does for "amount".
INSTANTIATE_TEST_SUITE_P(
    Table, ReflectionFaultTest,
    ::testing::ValuesIn(std::vector<BadValue>{
        {"count", "1.5", "/components/0/count: expected an integer, got 1.5"},
        {"count", "\"7\"", "/components/0/count: expected an integer"},
        {"speed", "true", "/components/0/speed: expected a number"},
        {"mood", "\"Panic\"", "/components/0/mood: 'Panic' is not a value of Mood"},
        {"mood", "3", "/components/0/mood: 3 is not a value of Mood"},
        {"prizes", R"([{"unit":"coins","amonut":1}])",
         "/components/0/prizes/0/amonut: unknown field 'amonut' of Prize "
         "(did you mean 'amount'?)"},
        {"target", "\"Nowhere\"", "/components/0/target: no object at path 'Nowhere'"},
        {"recorder", "\"H\"", "/components/0/recorder: object 'H' has no Recorder component"},
        {"OnFired", R"([{"target":"Target","component":"Recorder","call":"Pong"}])",
         "/components/0/OnFired/0/call: unknown operation 'Pong' of Recorder "
         "(did you mean 'Ping'?)"},
        {"OnFired", R"([{"target":"Target","component":"Recorder","call":"Say","arg":3}])",
         "/components/0/OnFired/0/arg: argument of type int does not fit Say(string)"},
        {"OnFired", R"([{"target":"Target","component":"Nope","call":"Ping"}])",
         "/components/0/OnFired/0/component: unknown component kind 'Nope'"},
        {"OnFired", R"([{"target":"Target","call":"Explode"}])",
         "/components/0/OnFired/0/call: unknown object operation 'Explode' (SetActive, Destroy)"},
        {"OnFired", R"([{"target":"Target","component":"MoodSetter","call":"SetMood","arg":7}])",
         "/components/0/OnFired/0/arg: 7 is not a value of Mood"},
        {"OnFired",
         R"([{"target":"Target","component":"MoodSetter","call":"SetMood","arg":4294967297}])",
         "/components/0/OnFired/0/arg: 4294967297 is not a value of Mood"},
        {"OnFired",
         R"([{"target":"Target","component":"MoodSetter","call":"SetMood","arg":"Panic"}])",
         "/components/0/OnFired/0/arg: 'Panic' is not a value of Mood"},
        {"OnFired", R"([{"target":"Target","component":"MoodSetter","call":"SetMood","arg":1.5}])",
         "/components/0/OnFired/0/arg: 1.5 is not a value of Mood"},
        {"OnFired",
         R"([{"target":"Target","component":"Recorder","call":"Ping","arg":4294967297}])",
         "/components/0/OnFired/0/arg: argument of type int does not fit Ping(), Ping(int)"},
    }));

TEST_F(ReflectionTest, WiredEventCallsOperationsWithTheirConstantArguments) {
  const json wiring = json::parse(R"([
    {"target": "Target", "component": "Recorder", "call": "Ping"},
    {"target": "Target", "component": "Recorder", "call": "Ping", "arg": 4},
    {"target": "Target", "component": "Recorder", "call": "Say", "arg": "hi"},
    {"target": "Target", "component": "Recorder", "call": "SetFlag", "arg": true},
    {"target": "Target", "call": "SetActive", "arg": false}
  ])");
  ASSERT_TRUE(Set("OnFired", wiring).empty());
  // Drops the hooks logged during SetUp, so only the event's calls remain.
  Calls().clear();
  holder_->OnFired.Fire();
  // Calls run in the order they are wired. Ping with no argument and Ping with 4 reach different
  // overloads, and SetActive, a call on the object itself, shows up as the recorder's OnDisabled.
  EXPECT_EQ(Calls(), (Strings{"t.Ping", "t.Ping(4)", "t.Say(hi)", "t.Set(true)", "t.OnDisabled"}));
  EXPECT_FALSE(target_->activeFlag());
}

TEST_F(ReflectionTest, ASecondValueReplacesAnEventsWiredCallsAndKeepsCodeListeners) {
  // A template's value, then a scene's override of the same field, as the scene builder reads.
  ASSERT_TRUE(Set("OnFired", json::parse(R"([
    {"target": "Target", "component": "Recorder", "call": "Say", "arg": "template"},
    {"target": "Target", "component": "Recorder", "call": "Ping"}
  ])"))
                  .empty());
  holder_->OnFired.AddListener([] { Calls().push_back("code"); });
  ASSERT_TRUE(Set("OnFired", json::parse(R"([
    {"target": "Target", "component": "Recorder", "call": "Say", "arg": "scene"}
  ])"))
                  .empty());
  Calls().clear();
  holder_->OnFired.Fire();
  // Both calls of the first value are gone, not just the one that was respecified. The code
  // listener survives and runs before the wired call.
  EXPECT_EQ(Calls(), (Strings{"code", "t.Say(scene)"}));
  EXPECT_FALSE(
      Set("OnFired", json::parse(R"([{"target": "Nowhere", "call": "Destroy"}])")).empty());
  Calls().clear();
  holder_->OnFired.Fire();
  EXPECT_EQ(Calls(), (Strings{"code", "t.Say(scene)"})) << "a faulty value changes nothing";
  // A default json is null, which reads without fault and clears the wired calls, leaving the code
  // listener.
  ASSERT_TRUE(Set("OnFired", json()).empty());
  Calls().clear();
  holder_->OnFired.Fire();
  EXPECT_EQ(Calls(), (Strings{"code"}));
}

TEST_F(ReflectionTest, EnumArgumentsTakeTheValueNameOrAValidNumber) {
  const json wiring = json::parse(R"([
    {"target": "Target", "component": "MoodSetter", "call": "SetMood", "arg": "Dread"},
    {"target": "Target", "component": "MoodSetter", "call": "SetMood", "arg": 1}
  ])");
  ASSERT_TRUE(Set("OnFired", wiring).empty());
  holder_->OnFired.Fire();
  // Both calls ran in order, Dread first and then 1, so the last one decides.
  EXPECT_EQ(setter_->mood, Mood::Tense);
  // Wires the named value alone, to show that it works without the number overwriting it.
  ASSERT_TRUE(Set("OnFired", json::array({wiring[0]})).empty());
  holder_->OnFired.Fire();
  EXPECT_EQ(setter_->mood, Mood::Dread);
}

TEST_F(ReflectionTest, KindsReferToEachOtherWhateverTheirRegistrationOrder) {
  const ComponentKind* setter = TypeRegistry::Global().FindKind("MoodSetter");
  ASSERT_NE(setter, nullptr);
  // An enum argument is looked up as Int but still reports its enum's name. That name was not yet
  // registered when MoodSetter was, so it can't be fixed at registration.
  EXPECT_EQ(setter->FindOp("SetMood", ArgType::Int)->ArgKind(), "Mood");
  EXPECT_EQ(setter->FindOp("Greet", ArgType::Component)->ArgKind(), "Recorder");
  // The owner output is optional; null is passed when the declaring kind is not needed.
  EXPECT_EQ(setter->FindField("mood", nullptr)->TypeName(), "Mood");
  EXPECT_EQ(setter->FindField("partner", nullptr)->TypeName(), "Recorder");
  const json wiring = json::parse(
      R"([{"target": "Target", "component": "MoodSetter", "call": "Greet", "arg": "Target"}])");
  ASSERT_TRUE(Set("OnFired", wiring).empty());
  holder_->OnFired.Fire();
  EXPECT_EQ(setter_->partner->label, "t");
}

// DerivedRecorder registers no fields or operations of its own, so whatever is found here comes
// through its base. The field's owner is then Recorder, not the derived kind.
TEST_F(ReflectionTest, DerivedKindSeesBaseOperations) {
  const ComponentKind* derived = TypeRegistry::Global().FindKind("DerivedRecorder");
  ASSERT_NE(derived, nullptr);
  EXPECT_NE(derived->FindOp("Ping", ArgType::Int), nullptr);
  EXPECT_TRUE(derived->IsA("Recorder"));
  const ComponentKind* owner = nullptr;
  EXPECT_NE(derived->FindField("label", &owner), nullptr);
  EXPECT_EQ(owner->name, "Recorder");
}

}  // namespace
}  // namespace hg::test
