/*
 * Drives a small state machine frame by frame and checks the state it reaches and the pose it
 * leaves on the root. The clips hold the root at x = 0, 1, 2 and 3, so the position tells which
 * clip is being sampled. Tests set parameters first and then run frames of 0.1 s, since parameter
 * changes take effect when the engine steps.
 */
#include <gtest/gtest.h>

#include "core/anim/animator.h"
#include "tests/core_anim/anim_fixture.h"

namespace hg::test {
namespace {

using Mode = AnimatorConditionMode;

// A creature: Idle, Walk and Attack chosen by "RexAnim"; a one-off "Hit" that returns to Idle.
class AnimatorTest : public AnimFixture {
 protected:
  AnimationClip idle = MakeHold("Idle", 1, 0);
  AnimationClip walk = MakeHold("Walk", 1, 1);
  AnimationClip attack = MakeHold("Attack", 1, 2);
  AnimationClip hit = MakeHold("Hit", 0.5f, 3);
  // Member order matters: the controller stores the clips' addresses and the animator is given the
  // controller's, so each has to be declared after what it uses.
  AnimStateMachine controller = MakeController();
  Animator* animator = AddAnimator();

  AnimStateMachine MakeController() {
    AnimStateMachine c("Rex");
    c.parameters = {{"RexAnim", 0}, {"Hurt", 0}};
    c.states = {{"Idle", &idle}, {"Walk", &walk}, {"Attack", &attack}, {"Hit", &hit}};
    c.defaultState = "Idle";
    // TransitionDurationBlends edits the entry into Walk by its index, 4, so keep that position
    // when adding rows.
    c.transitions = {
        {"Any", "Hit", {{"Hurt", Mode::Greater, 0}}},
        {"Hit", "Idle", {}, 1.0f},  // after the clip has played once
        {"Walk", "Idle", {{"RexAnim", Mode::Less, 1}}},
        {"Attack", "Idle", {{"RexAnim", Mode::Less, 1}}},
        {"", "Walk", {{"RexAnim", Mode::Equals, 1}, {"Hurt", Mode::Equals, 0}}},
        {"Any", "Attack", {{"RexAnim", Mode::Greater, 1}, {"Hurt", Mode::NotEqual, 1}}},
    };
    return c;
  }
  Animator* AddAnimator() {
    engine.BeginBatch();
    Animator* a = root.Add<Animator>();
    // Assigned inside the batch, so the controller is in place by the time the batch ends.
    a->controller = &controller;
    engine.EndBatch();
    return a;
  }
};

TEST_F(AnimatorTest, ControllerValidates) {
  EXPECT_TRUE(controller.Validate());
  // No state is called Swim, and the reason must name the missing target.
  controller.transitions.push_back({"Idle", "Swim", {}});
  std::string why;
  EXPECT_FALSE(controller.Validate(&why));
  EXPECT_EQ(why, "transition to unknown state 'Swim'");
}

struct SwitchCase {
  int rex_anim;
  const char* state;
  float x;
};

class ParameterSwitch : public AnimatorTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ParameterSwitch, ChangesStateAndPoseInTheSameFrame) {
  ASSERT_EQ(animator->currentStateName(), "Idle");
  animator->SetInteger("RexAnim", GetParam().rex_anim);
  EXPECT_EQ(animator->GetInteger("RexAnim"), GetParam().rex_anim);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), GetParam().state);
  EXPECT_FLOAT_EQ(X(), GetParam().x);
}

// From Idle, 0 and -3 satisfy no transition and leave it there. 1 matches Walk's Equals, while 2
// and 7 both pass Attack's Greater than 1.
INSTANTIATE_TEST_SUITE_P(
    Values, ParameterSwitch,
    ::testing::ValuesIn(std::vector<SwitchCase>{
        {0, "Idle", 0}, {-3, "Idle", 0}, {1, "Walk", 1}, {2, "Attack", 2}, {7, "Attack", 2}}));

TEST_F(AnimatorTest, BackAndForthFollowsTheParameter) {
  animator->SetInteger("RexAnim", 1);
  Frames(3);
  EXPECT_TRUE(animator->IsInState("Walk"));
  animator->SetInteger("RexAnim", 0);
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, ExitTimeTransitionWaitsForTheClip) {
  animator->SetInteger("Hurt", 1);
  Frames(1);
  ASSERT_TRUE(animator->IsInState("Hit"));
  // Cleared, or the transition from Any into Hit would still have its condition met.
  animator->SetInteger("Hurt", 0);
  Frames(3);  // 0.3 of a 0.5 s clip
  EXPECT_TRUE(animator->IsInState("Hit"));
  // Six frames since the switch make 0.6 s, past the clip's 0.5 s, so the exit time of 1.0 is
  // reached.
  Frames(3);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndSpeedScalesTime) {
  animator->Play("Hit");
  EXPECT_TRUE(animator->IsInState("Hit"));
  animator->speed = 0.5f;
  Frames(2);
  // Two frames of 0.1 s at half speed advance the clip by 0.1 s.
  EXPECT_NEAR(animator->stateTime(), 0.1f, 1e-5);
  EXPECT_FLOAT_EQ(X(), 3);
  // Nine frames in all give 0.45 s of clip, just short of its end; the two after that bring it to
  // 0.55 s.
  Frames(7);  // the 0.5 s clip takes 1 s at half speed
  EXPECT_TRUE(animator->IsInState("Hit"));
  Frames(2);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, UnknownNamesWarnOncePerName) {
  animator->SetInteger("Speed", 1);
  animator->SetInteger("Speed", 2);
  // An unknown parameter reads as 0, even after being set. The sets and this read share the single
  // warning.
  EXPECT_EQ(animator->GetInteger("Speed"), 0);
  animator->Play("Fly");
  animator->Play("Fly");
  EXPECT_EQ(log.Count("Animator on 'Flap' has no parameter 'Speed'"), 1);
  EXPECT_EQ(log.Count("Animator on 'Flap' has no state 'Fly'"), 1);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, WithoutControllerEverythingIsQuiet) {
  SceneObject& other = engine.CreateObject("Bare");
  Animator* bare = other.Add<Animator>();
  Frames(1);
  EXPECT_EQ(bare->currentStateName(), "");
  bare->SetInteger("RexAnim", 1);
  EXPECT_EQ(log.Count("Animator on 'Bare' has no parameter 'RexAnim'"), 1);
}

TEST_F(AnimatorTest, TransitionDurationBlends) {
  // Takes effect after the animator was set up, because it holds a pointer to this controller.
  controller.transitions[4].duration = 0.4f;  // into Walk
  animator->SetInteger("RexAnim", 1);
  Frames(1);
  EXPECT_NEAR(X(), 0, 1e-5);  // blend weight 0 on the frame of the switch
  Frames(2);
  // Two frames after the switch, 0.2 s of the 0.4 s blend have passed: halfway from Idle's 0 to
  // Walk's 1.
  EXPECT_NEAR(X(), 0.5f, 1e-4);
  // Now 0.5 s after the switch, so the blend is over and Walk shows alone.
  Frames(3);
  EXPECT_FLOAT_EQ(X(), 1);
}

}  // namespace
}  // namespace hg::test
