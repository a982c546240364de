#include <gtest/gtest.h>

#include "core/anim/clip_player.h"
#include "tests/core_anim/anim_fixture.h"

namespace hg::test {
namespace {

class ClipPlayerTest : public AnimFixture {
 protected:
  AnimationClip open = MakeSlide("Open", 1, 0, 2, 90);
  AnimationClip close = MakeSlide("Close", 1, 2, 0, 0);
  AnimationClip away = MakeHold("Away", 2, 10);
  ClipPlayer* anim = AddPlayer();

  ClipPlayer* AddPlayer() {
    engine.BeginBatch();
    ClipPlayer* a = root.Add<ClipPlayer>();
    a->clips = {&open, &close, &away};
    a->playAutomatically = false;
    engine.EndBatch();
    return a;
  }
};

TEST_F(ClipPlayerTest, PlaysThroughAndStopsOnTheLastFrame) {
  ASSERT_TRUE(anim->Play("Open"));
  Frames(5);
  EXPECT_NEAR(X(), 1, 1e-4);
  EXPECT_NEAR(anim->state("Open")->normalizedTime(), 0.5f, 1e-4);
  Frames(6);
  EXPECT_FLOAT_EQ(X(), 2);
  EXPECT_NEAR(LeafYaw(), 90, 1e-3);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(anim->state("Open")->time, 0);  // rewound once it ended
}

struct LastFrameCase {
  const char* label;
  float time_scale;
};

class PlayAtLength : public ClipPlayerTest, public ::testing::WithParamInterface<LastFrameCase> {};

// How a flap is hard-set open: play position at the length, then play.
TEST_P(PlayAtLength, ShowsTheLastFrame) {
  engine.set_timeScale(GetParam().time_scale);
  AnimationState* s = anim->state("Open");
  s->time = s->length();
  anim->Play("Open");
  Frames(1);
  EXPECT_FLOAT_EQ(X(), 2);
  EXPECT_NEAR(LeafYaw(), 90, 1e-3);
  EXPECT_FALSE(anim->IsPlaying("Open"));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PlayAtLength,
                         ::testing::ValuesIn(std::vector<LastFrameCase>{{"running", 1},
                                                                        {"stopped", 0}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ClipPlayerTest, CrossFadeBlendsFromTheCurrentPoseAndEndsOnTheTarget) {
  root.transform().set_localPosition({4, 0, 0});  // a pose no clip has
  anim->Play("Away");
  Frames(1);
  ASSERT_FLOAT_EQ(X(), 10);

  anim->CrossFade("Open", 0.5f);
  EXPECT_FALSE(anim->IsPlaying("Away"));
  EXPECT_TRUE(anim->IsPlaying("Open"));
  Frames(1);
  // 0.1 s in: Open samples x = 0.2, weighted 0.2 against the 10 on screen.
  EXPECT_NEAR(X(), 10 + (0.2f - 10) * 0.2f, 1e-3);
  Frames(3);
  EXPECT_GT(X(), 0.8f);  // still blending: the bare clip would be at 0.8
  Frames(7);
  EXPECT_FLOAT_EQ(X(), 2);  // the clip ended on its last frame, unblended
  EXPECT_NEAR(LeafYaw(), 90, 1e-3);
}

TEST_F(ClipPlayerTest, CrossFadeLongerThanTheClipStillLandsOnItsLastFrame) {
  anim->Play("Away");
  Frames(1);
  anim->CrossFade("Close", 5);
  Frames(12);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(ClipPlayerTest, CrossFadeToThePlayingClipKeepsItsTime) {
  anim->Play("Open");
  Frames(3);
  anim->CrossFade("Open", 0.3f);
  Frames(1);
  EXPECT_NEAR(X(), 0.8f, 1e-4);  // no restart, no fade
}

TEST_F(ClipPlayerTest, HaltsAtTimeScaleZeroAndFollowsSpeed) {
  anim->Play("Open");
  Frames(2);
  engine.set_timeScale(0);
  Frames(10);
  EXPECT_NEAR(X(), 0.4f, 1e-4);
  engine.set_timeScale(1);
  anim->state("Open")->speed = 2;
  Frames(1);
  EXPECT_NEAR(X(), 0.8f, 1e-4);  // 0.2 s of clip in one 0.1 s frame
}

TEST_F(ClipPlayerTest, UnknownClipWarnsAndPlaysNothing) {
  EXPECT_FALSE(anim->Play("Nope"));
  anim->CrossFade("Nope", 0.3f);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(log.Count("ClipPlayer on 'Flap' has no clip named 'Nope'"), 2);
}

TEST_F(ClipPlayerTest, DefaultClipIsAddedAndPlaysAutomatically) {
  SceneObject& other = engine.CreateObject("Other");
  engine.BeginBatch();
  ClipPlayer* a = other.Add<ClipPlayer>();
  a->clip = &away;  // not in the list: the player adds it
  engine.EndBatch();
  EXPECT_TRUE(a->IsPlaying("Away"));
  EXPECT_EQ(a->GetClipCount(), 1);
  Frames(1);
  EXPECT_FLOAT_EQ(other.transform().localPosition().x, 10);
}

TEST_F(ClipPlayerTest, LoopingClipWraps) {
  open.loop = true;
  anim->Play("Open");
  Frames(15);  // 1.5 s into a 1 s loop
  EXPECT_NEAR(X(), 1, 1e-3);
  EXPECT_TRUE(anim->isPlaying());
}

TEST_F(ClipPlayerTest, DestroyedOrInactivePlayersAreLeftAlone) {
  anim->Play("Open");
  root.SetActive(false);
  Frames(3);
  EXPECT_EQ(X(), 0);
  root.SetActive(true);
  engine.Destroy(root);
  Frames(3);  // the player left the service with its object (ASan checks the rest)
  SUCCEED();
}

}  // namespace
}  // namespace hg::test
