// Footsteps follow the distance walked over the ground.

#include "core/audio/footsteps.h"
#include "tests/core_audio/audio_fixture.h"

namespace hg::test {
namespace {

class FootstepsTest : public AudioFixture {
 protected:
  // The base setup registers the audio kinds and so runs before the component is added. With a
  // stride of 1, distance walked equals the number of steps.
  void SetUp() override {
    AudioFixture::SetUp();
    steps = object.Add<Footsteps>();
    steps->clips = {&left, &right, &scuff};
    steps->stride = 1;
  }
  // Moves by `delta` each frame for `frames` frames.
  void Walk(Vec3 delta, int frames) {
    for (int i = 0; i < frames; ++i) {
      // Moves first, so the frame that follows already sees the new position.
      object.transform().set_position(object.transform().position() + delta);
      Frames(1);
    }
  }
  SoundClip left{"left", 0.2f}, right{"right", 0.2f}, scuff{"scuff", 0.2f};
  Footsteps* steps = nullptr;
};

TEST_F(FootstepsTest, OneStepPerStrideOverTheGroundOnly) {
  Frames(1);
  Walk({0.25f, 0, 0}, 3);
  EXPECT_EQ(steps->stepCount(), 0) << "three quarters of a stride";
  Walk({0, 0, 0.25f}, 1);
  EXPECT_EQ(steps->stepCount(), 1) << "the distance carries over between frames and directions";
  Walk({0, 0.5f, 0}, 6);
  EXPECT_EQ(steps->stepCount(), 1) << "climbing or falling is no step";
  Frames(10);
  EXPECT_EQ(steps->stepCount(), 1) << "standing still is silent";
  Walk({0.5f, 0, 0}, 8);
  // Eight moves of 0.5 cover four strides, on top of the one step before.
  EXPECT_EQ(steps->stepCount(), 5);
  const SoundSource* source = object.Find<SoundSource>();
  ASSERT_NE(source, nullptr) << "a source is added for the steps";
  EXPECT_FALSE(source->playOnEnabled);
  // The last step falls on the eighth frame, so its 0.2 s clip is still playing.
  EXPECT_GE(source->oneShotCount(), 1);
}

TEST_F(FootstepsTest, ATeleportIsNoStepAndEmptyClipsAreSilent) {
  Frames(1);
  Walk({50, 0, 0}, 1);
  EXPECT_EQ(steps->stepCount(), 0);
  steps->clips.clear();
  // Covers 2.4 strides, which would be two steps if there were clips to play.
  Walk({0.6f, 0, 0}, 4);
  EXPECT_EQ(steps->stepCount(), 0);
  // The source is added only once a step needs it.
  EXPECT_EQ(object.Find<SoundSource>(), nullptr);
}

}  // namespace
}  // namespace hg::test
