// The carried flashlight: its beam light, the switch by button and key, and the wired operations.

#include <gtest/gtest.h>

#include "core/audio/audio_kinds.h"
#include "core/audio/sound_source.h"
#include "core/render/flashlight.h"
#include "core/render/light.h"
#include "core/render/render_kinds.h"
#include "core/render/render_state.h"
#include "core/scene/engine.h"

namespace hg::test {
namespace {

// Presses what the test asks for in the frame's input phase, as the keyboard does.
struct TapFeeder final : InputFeeder {
  // Each request lasts for one frame: Feed passes it on and clears both flags, so a frame without
  // a new request presses nothing.
  bool button = false, key = false;
  void Feed(Input& input, Engine& /*engine*/) override {
    if (button) input.TapButton("Flashlight");
    if (key) input.TapKey(Key::F);
    button = key = false;
  }
};

class FlashlightTest : public ::testing::Test {
 protected:
  // The kinds are registered before the test adds a component of them. The engine and camera
  // already exist by now, as they are built with the fixture's members.
  void SetUp() override {
    RegisterRenderKinds(TypeRegistry::Global());
    RegisterAudioKinds(TypeRegistry::Global());
    camera.transform().set_position({1, 1.6f, 0});
    torch = camera.Add<Flashlight>();
    engine.set_inputFeeder(&feeder);
  }
  void TearDown() override { engine.set_inputFeeder(nullptr); }
  void Frame() { engine.Frame(1.0f / 60); }
  // Counts the lights that the render system holds now, so a change shows without rendering
  // anything.
  int LiveLights() { return static_cast<int>(engine.system<RenderState>().lights().size()); }

  TapFeeder feeder;
  // The order of these members matters. The camera is created by the engine and so must follow it,
  // and the feeder comes first so that it is destroyed after the engine that points to it.
  Engine engine;
  SceneObject& camera = engine.CreateObject("Camera");
  Flashlight* torch = nullptr;
};

TEST_F(FlashlightTest, CarriesALitShadowedSpotAtAnOffsetFromTheEye) {
  Frame();
  Light* beam = torch->beam();
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->type, LightType::Spot);
  EXPECT_TRUE(beam->shadows);
  EXPECT_EQ(LiveLights(), 1);
  EXPECT_EQ(&beam->transform().parent()->sceneObject(), &camera);
  const Vec3 p = beam->transform().position();
  // The camera stands at x = 1 without rotation, so the beam's world position is the camera's plus
  // the offset.
  EXPECT_NEAR(p.x, 1 + torch->offset.x, 1e-5f);
  EXPECT_NEAR(p.y, 1.6f + torch->offset.y, 1e-5f);
  // Field changes reach the light in the next frame.
  torch->spotAngle = 30;
  torch->range = 5;
  Frame();
  EXPECT_EQ(beam->spotAngle, 30);
  EXPECT_EQ(beam->range, 5);
}

TEST_F(FlashlightTest, EachPressOfTheButtonOrTheKeySwitchesIt) {
  Frame();
  // The steps share one flashlight, so each starts from the state the last one left. It begins lit
  // and goes off, on, off, stays off, then on.
  struct Step {
    const char* what;
    bool button, key;
    bool lit_after;
  };
  // Button and key in the same frame (the keyboard feeds both) switch once.
  for (const Step& s :
       {Step{"button", true, false, false}, Step{"key", false, true, true},
        Step{"both at once", true, true, false}, Step{"nothing", false, false, false},
        Step{"button again", true, false, true}}) {
    feeder.button = s.button;
    feeder.key = s.key;
    Frame();
    EXPECT_EQ(torch->on, s.lit_after) << s.what;
    EXPECT_EQ(LiveLights(), s.lit_after ? 1 : 0) << s.what;
  }
}

TEST_F(FlashlightTest, OperationsSwitchItAndTheToggleSoundPlaysOnChangesOnly) {
  const SoundClip click("click", 0.03f);
  torch->toggleSound = &click;
  Frame();
  torch->TurnOn();  // already lit: no change, no sound
  // The SoundSource is added to the camera with the first sound, so its absence proves that
  // nothing has played.
  EXPECT_EQ(camera.Find<SoundSource>(), nullptr);
  torch->TurnOff();
  EXPECT_FALSE(torch->on);
  // No frame runs between the call and this check, so switching has to take effect at once.
  EXPECT_EQ(LiveLights(), 0);
  ASSERT_NE(camera.Find<SoundSource>(), nullptr);
  EXPECT_EQ(camera.Find<SoundSource>()->oneShotCount(), 1);
  torch->Toggle();
  EXPECT_TRUE(torch->on);
  EXPECT_EQ(camera.Find<SoundSource>()->oneShotCount(), 2);
}

TEST_F(FlashlightTest, DisablingTheComponentDarkensAndRemovingItTakesTheBeam) {
  Frame();
  torch->set_enabled(false);
  EXPECT_EQ(LiveLights(), 0);
  torch->set_enabled(true);
  EXPECT_EQ(LiveLights(), 1);
  // The beam is an object of its own below the camera. Removing the component must take it along,
  // or a light would stay behind with nothing to switch it.
  engine.Destroy(*torch);
  Frame();
  Frame();
  EXPECT_EQ(LiveLights(), 0);
  EXPECT_EQ(engine.Find("FlashlightBeam"), nullptr);
}

}  // namespace
}  // namespace hg::test
