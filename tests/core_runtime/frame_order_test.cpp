// The frame contract: the twelve phases of one frame in their order, and services ordered by
// their place in the service table rather than by first use.
#include <gtest/gtest.h>

#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"

namespace hg::test {
namespace {

using Strings = std::vector<std::string>;
constexpr float kDt = 0.02f;  // exactly one physics step a frame

// One list shared by all probes and tests in the process, so a test clears it just before the
// frame it measures.
Strings& Phases() {
  static Strings phases;
  return phases;
}

class ProbeFeeder : public InputFeeder {
 public:
  void Feed(Input&, Engine&) override { Phases().push_back("1 input"); }
};

// Covers the phases that belong to services. Its order value matters only relative to other
// services.
class ProbeService : public EngineSystem {
 public:
  explicit ProbeService(Engine&) {}
  void FixedStep(float) override { Phases().push_back("2 fixed step"); }
  void PointerPhase() override { Phases().push_back("3 pointer"); }
  void Advance(float, float) override { Phases().push_back("7 advance"); }
  void Render() override { Phases().push_back("10 render"); }
  int order() const override { return 500; }
};

// One class plays three parts, chosen by its fields: with doomed set it drives the frame, with
// record_first_frame set it logs its first frame, and with neither it logs its own destruction.
class ProbeComponent : public GameComponent {
 public:
  bool record_first_frame = false;
  Ref<SceneObject> doomed;

  void OnFirstFrame() override {
    if (record_first_frame) Phases().push_back("4 first frame");
  }
  void OnFrame() override {
    // Objects without a target stay silent, so "5 frame" appears once. The destruction and scene
    // switch asked for here are both carried out later in the same frame.
    if (!doomed) return;
    Phases().push_back("5 frame");
    engine().Destroy(*doomed);
    engine().RequestSceneSwitch([] { Phases().push_back("12 scene load"); });
  }
  void OnLateFrame() override {
    // The reference still holds here, because the object destroyed in OnFrame goes only after the
    // late phase.
    if (doomed) Phases().push_back("8 late frame");
  }
  void OnDestroyed() override {
    if (!record_first_frame && !doomed) Phases().push_back("9 destroyed");
  }
  void Mark() { Phases().push_back("6 delayed call"); }
  Routine Waits() {
    // Waits first, so that the following mark lands inside the measured frame and not at
    // StartRoutine.
    co_await NextFrame{};
    Phases().push_back("6 routine");
    co_await EndOfFrame{};
    Phases().push_back("11 end of frame");
  }
};

TEST(FrameOrderTest, OneFrameRunsTheTwelvePhasesInOrder) {
  // CallLater finds its operation by name, so Mark has to be registered before the driver
  // schedules it.
  TypeRegistry::Global()
      .Component<ProbeComponent>("ProbeComponent")
      .Op("Mark", &ProbeComponent::Mark);
  Engine engine;
  ProbeFeeder feeder;
  engine.set_inputFeeder(&feeder);
  engine.system<ProbeService>();
  SceneObject& doomed = engine.CreateObject("Doomed");
  doomed.Add<ProbeComponent>();
  ProbeComponent* driver = engine.CreateObject("Driver").Add<ProbeComponent>();
  engine.Frame(kDt);  // settles the first-frame hooks of the objects above

  driver->doomed = &doomed;
  driver->StartRoutine(driver->Waits());
  // Half a frame's delay falls due within the measured frame. Routines resume before delayed
  // calls, though both belong to phase 6.
  driver->CallLater("Mark", kDt / 2);
  // Added after the settling frame, so its first-frame hook is still to come in the measured one.
  engine.CreateObject("Fresh").Add<ProbeComponent>()->record_first_frame = true;
  Phases().clear();
  engine.Frame(kDt);
  EXPECT_EQ(Phases(), (Strings{"1 input", "2 fixed step", "3 pointer", "4 first frame", "5 frame",
                               "6 routine", "6 delayed call", "7 advance", "8 late frame",
                               "9 destroyed", "10 render", "11 end of frame", "12 scene load"}));
  // The feeder is declared after the engine and so is destroyed before it; detaching it keeps the
  // engine from holding a dead pointer.
  engine.set_inputFeeder(nullptr);
}

// Each order value makes a distinct type, so the engine keeps a separate service for each one.
template <int kOrder>
class OrderedService : public EngineSystem {
 public:
  explicit OrderedService(Engine&) {}
  void Advance(float, float) override { Phases().push_back(std::to_string(kOrder)); }
  int order() const override { return kOrder; }
};

TEST(FrameOrderTest, ServicesRunByTheirPlaceNotByFirstUse) {
  Engine engine;
  // Audio is asked for first yet runs last, and navigation, added after a whole frame, still lands
  // between the other two.
  engine.system<OrderedService<service_order::kAudio>>();
  engine.system<OrderedService<service_order::kAnimation>>();
  engine.Frame(kDt);  // a service created inside a frame joins the order of the next one
  engine.system<OrderedService<service_order::kNavigation>>();
  Phases().clear();
  engine.Frame(kDt);
  EXPECT_EQ(Phases(), (Strings{std::to_string(service_order::kAnimation),
                               std::to_string(service_order::kNavigation),
                               std::to_string(service_order::kAudio)}));
}

}  // namespace
}  // namespace hg::test
