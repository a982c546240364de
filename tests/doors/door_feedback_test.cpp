/*
 * Checks the small feedback components of a door: those that colour lamps, switch them, play
 * sounds and pick a gizmo colour. The tests wire fields by hand in the fixture's engine and run a
 * frame only where a component acts during it, such as first-frame setup or a pending removal.
 * Components left without a light, material or source are called too, to show that nothing then
 * happens.
 */
#include "core/audio/sound_clip.h"
#include "core/audio/sound_source.h"
#include "core/render/light.h"
#include "core/render/material.h"
#include "core/render/render_kinds.h"
#include "doors/gizmo_visual.h"
#include "doors/lamp_color_changer.h"
#include "doors/lamp_enabler.h"
#include "doors/sound_player.h"
#include "tests/doors/doors_fixture.h"

namespace hg::test {
namespace {

class FeedbackTest : public DoorsTest {
 protected:
  FeedbackTest() { RegisterRenderKinds(TypeRegistry::Global()); }
};

TEST_F(FeedbackTest, LampsSharingAMaterialChangeTogetherAndStartClosed) {
  const Material glass("Glass");
  Light& light = *engine.CreateObject("LampA").Add<Light>();
  LampColorChanger& a = *light.sceneObject().Add<LampColorChanger>();
  a.light_source = &light;
  a.lamp_mat = &glass;
  LampColorChanger& b = *engine.CreateObject("LampB").Add<LampColorChanger>();
  b.lamp_mat = &glass;
  // The closed red arrives with this frame. `b` has no light of its own, so its later switch to
  // green reaches the shared glass but leaves LampA's light red.
  engine.Frame(kDt);
  EXPECT_EQ(light.color, Rgba(1, 0, 0, 1));
  EXPECT_EQ(glass.color, Rgba(1, 0, 0, 1));
  b.SetOpenedColor();
  EXPECT_EQ(glass.color, Rgba(0, 1, 0, 1)) << "the shared material itself changes";
  EXPECT_EQ(light.color, Rgba(1, 0, 0, 1));
  LampColorChanger& bare = *engine.CreateObject("Bare").Add<LampColorChanger>();
  bare.SetOpenedColor();  // neither light nor material: nothing to change, nothing reported
}

TEST_F(FeedbackTest, LampEnablerSwitchesInOrderAndOnceWhenItRemovesItself) {
  Light& l1 = *engine.CreateObject("L1").Add<Light>();
  Light& l2 = *engine.CreateObject("L2").Add<Light>();
  LampEnabler& enabler = *engine.CreateObject("Switch").Add<LampEnabler>();
  // The null sits in the middle so that `l2` shows whether switching goes on past it.
  enabler.lamps = {&l1, nullptr, &l2};
  enabler.SwitchLamps(false);
  EXPECT_FALSE(l1.enabled());
  EXPECT_FALSE(l2.enabled());
  enabler.destroy_after_done = true;
  enabler.SwitchLamps(true);
  enabler.SwitchLamps(false);  // same frame, removal pending: does nothing
  EXPECT_TRUE(l1.enabled());
  const Ref<LampEnabler> handle(&enabler);
  engine.Frame(kDt);
  EXPECT_FALSE(handle);
}

TEST_F(FeedbackTest, SoundPlayerFindsItsSourceAndToleratesMissingClips) {
  SceneObject& speaker = engine.CreateObject("Speaker");
  SoundSource& source = *speaker.Add<SoundSource>();
  SoundPlayer& player = *speaker.Add<SoundPlayer>();
  // The player picks up the source on its own object by the end of this frame; the calls below
  // need it.
  engine.Frame(kDt);
  ASSERT_EQ(player.audio_source.get(), &source);
  const SoundClip creak("creak", 2), bang("bang", 1);
  player.PlaySound(&creak);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.clip, &creak);
  player.PlaySoundOneShot(&bang);
  player.PlaySoundOneShot(nullptr);
  EXPECT_EQ(source.oneShotCount(), 1);
  EXPECT_TRUE(source.isPlaying()) << "a one-shot plays over the clip";
  // A null clip also drops the running one-shot, so the count falls from 1 to 0, while the null
  // one-shot above left it at 1.
  player.PlaySound(nullptr);
  EXPECT_FALSE(source.isPlaying()) << "no clip: the source is stopped and plays nothing";
  EXPECT_EQ(source.oneShotCount(), 0);
  player.PlaySound(&creak);
  player.StopAllSound();
  EXPECT_FALSE(source.isPlaying());

  SoundPlayer& mute = *engine.CreateObject("Mute").Add<SoundPlayer>();
  engine.Frame(kDt);
  mute.PlaySound(&creak);
  mute.PlaySoundOneShot(&creak);
  mute.StopAllSound();
  EXPECT_FALSE(mute.audio_source);
}

TEST_F(FeedbackTest, GizmoColours) {
  GizmoVisual& gizmo = *engine.CreateObject("Pivot").Add<GizmoVisual>();
  EXPECT_EQ(gizmo.Color(), Rgba(0, 1, 0, 1));
  gizmo.gizmo_type = GIZMO_TYPE::FLAP_PIVOT;
  // The 8-bit colour (255, 235, 4) as floats: 235 / 255 = 0.92156863 and 4 / 255 = 0.015686275.
  EXPECT_EQ(gizmo.Color(), Rgba(1, 0.92156863f, 0.015686275f, 1));
}

}  // namespace
}  // namespace hg::test
