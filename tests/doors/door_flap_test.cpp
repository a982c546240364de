/*
 * Drives single door flaps through opening and closing and checks pose, state, done flags and
 * event order. A movement has a sliding and a turning part, each with its own duration, or follows
 * the length of an animation clip; when it completes, the flap is set hard to its target pose and
 * its door takes over the state. The tests change the flap's fields first, then start a movement
 * through the door or the flap itself, then let time pass with Run. Run times go slightly beyond a
 * duration, so that completion does not hang on one frame.
 */
#include "doors/door_flap.h"

#include "core/anim/animation_clip.h"
#include "core/anim/clip_player.h"
#include "tests/doors/doors_fixture.h"

namespace hg::test {
namespace {

const Quat kQuarterTurn = Quat::AngleAxis(90, Vec3::up());
const Quat kQuarterBack = Quat::AngleAxis(-90, Vec3::up());

// Unit quaternions `q` and `-q` are the same rotation, so the sign of the dot product is dropped.
// The dot is the cosine of half the angle between them, so the 1e-5 tolerance allows about half a
// degree.
void ExpectNear(Quat a, Quat b) {
  EXPECT_NEAR(std::abs(Dot(a, b)), 1.0f, 1e-5f) << a.x << " " << a.y << " " << a.z << " " << a.w;
}

class FlapTest : public DoorsTest {
 protected:
  FlapTest() {
    RecordDoor(door);
    Flap(door).OnOpeningEnds.AddListener([this] { open_ends.push_back(engine.time().scaledNow); });
  }
  // `door` must stay declared before `flap`, whose initializer reads it. Both are ready when the
  // constructor body runs, because members are initialized first.
  DoorMain& door = MakeDoor();
  FlapClass& flap = Flap(door);
  std::vector<double> open_ends;
};

TEST_F(FlapTest, SlidingFlapWithUnsetRotationsOnlySlidesAndKeepsItsOrientation) {
  // A start of 30 degrees, not identity, so that a reset to identity would show up as well as a
  // zero quaternion.
  const Quat start = Quat::Euler({0, 30, 0});
  flap.transform().set_localRotation(start);
  door.TryToOpen(OPEN_DIRECTION::DIRECT);
  Run(0.5f);
  EXPECT_GT(flap.transform().localPosition().x, 0.3f);
  EXPECT_LT(flap.transform().localPosition().x, 0.7f);
  Run(0.75f);
  EXPECT_EQ(flap.my_state, DOOR_STATE::OPENED);
  EXPECT_EQ(flap.transform().localPosition(), Vec3(1, 0, 0));
  EXPECT_EQ(flap.transform().localRotation(), start)
      << "the hard set at completion keeps the orientation instead of writing (0, 0, 0, 0)";
}

TEST_F(FlapTest, RotatingFlapCompletesWhenItsRotationDurationHasPassed) {
  // Equal positions leave nothing to slide (see isPositionValid), so the rotation alone decides
  // when the flap is done.
  flap.open_position = flap.close_position = {};
  flap.open_rotation_quaternion = kQuarterTurn;
  flap.open_rotation_speed = 2;
  door.TryToOpen(OPEN_DIRECTION::DIRECT);
  Run(1);
  EXPECT_EQ(flap.my_state, DOOR_STATE::INACTION_OPEN);
  EXPECT_LT(Angle(flap.transform().localRotation(), kQuarterTurn), 89.0f);
  Run(1.25f);
  EXPECT_EQ(flap.my_state, DOOR_STATE::OPENED);
  EXPECT_EQ(flap.transform().localRotation(), kQuarterTurn);
  EXPECT_EQ(door.door_state, DOOR_STATE::OPENED);
}

TEST_F(FlapTest, CompletionWaitsForTheSlowerPart) {
  // The speed fields hold durations in seconds, so a larger value is slower. At 1.25 s the 1 s
  // turn is over while the 2 s slide is still under way, and the end event has to wait until 2 s.
  flap.open_position_speed = 2;
  flap.open_rotation_speed = 1;
  flap.open_rotation_quaternion = kQuarterTurn;
  door.TryToOpen(OPEN_DIRECTION::DIRECT);
  Run(1.25f);
  ExpectNear(flap.transform().localRotation(), kQuarterTurn);
  EXPECT_EQ(door.door_state, DOOR_STATE::INACTION_OPEN);
  EXPECT_TRUE(flap.lerprotaion_isdone);
  EXPECT_FALSE(flap.lerpmove_isdone);
  Run(1);
  ASSERT_EQ(open_ends.size(), 1u);
  EXPECT_NEAR(open_ends[0], 2.0, kDt + 1e-6);
  EXPECT_EQ(door.door_state, DOOR_STATE::OPENED);
  EXPECT_FALSE(flap.lerprotaion_isdone) << "both flags clear at completion";
}

TEST_F(FlapTest, InterpolationRunsInRealTimeClipsWaitInScaledTime) {
  // At scale 0 scaled time stands still while real time goes on, so only the interpolated flap can
  // finish here.
  engine.set_timeScale(0);
  door.TryToOpen(OPEN_DIRECTION::DIRECT);
  Run(1.25f);
  EXPECT_EQ(flap.my_state, DOOR_STATE::OPENED);

  AnimationClip opening("Open", 1);
  // This flap has no ClipPlayer: the length of the clip alone times the movement. The 3 s at scale
  // 0 count for nothing, and 1.125 s at scale 1 are enough for the 1 s clip.
  FlapClass& curves = *engine.CreateObject("Curves").Add<FlapClass>();
  curves.moovement_type = FLAP_MOOVEMENT_TYPE::ANIMATION_CURVESS;
  curves.opening_animation = &opening;
  curves.StartOpen(OPEN_DIRECTION::DIRECT);
  Run(3);
  EXPECT_EQ(curves.my_state, DOOR_STATE::INACTION_OPEN);
  engine.set_timeScale(1);
  Run(1.125f);
  EXPECT_EQ(curves.my_state, DOOR_STATE::OPENED);
}

TEST_F(FlapTest, FlapAlreadyAtItsOpenPoseEndsBeforeItStarts) {
  flap.transform().set_localPosition(flap.open_position);
  // With no rotation set and no distance to slide, the movement completes inside StartOpen, before
  // the start event is raised. Listeners therefore cannot count on a start coming before its end.
  flap.StartOpen(OPEN_DIRECTION::DIRECT);
  EXPECT_EQ(events, (Strings{"f1.open-end", "f1.open-start"}));
  EXPECT_EQ(flap.my_state, DOOR_STATE::OPENED);
}

TEST_F(FlapTest, ReopeningARestingOpenFlapRunsItsRotationForTheFullDuration) {
  flap.open_rotation_quaternion = kQuarterTurn;
  flap.HardSetState(DOOR_STATE::OPENED, false);
  // The slide drops out because the flap is already at its open position, but a valid rotation
  // runs its full second even from its own target. The end list is still empty at 0.75 s, so the
  // hard set with `false` raised no end event either.
  flap.StartOpen(OPEN_DIRECTION::DIRECT);
  EXPECT_EQ(flap.my_state, DOOR_STATE::INACTION_OPEN);
  Run(0.75f);
  ExpectNear(flap.transform().localRotation(), kQuarterTurn);
  EXPECT_TRUE(open_ends.empty());
  Run(0.5f);
  EXPECT_EQ(open_ends.size(), 1u);
}

TEST_F(FlapTest, InterruptedOpeningClosesFromWhereItIsOverTheFullDurations) {
  // The opening gets to about 0.5 in half a second. After 1 s of closing the flap should be near
  // 0.25; were the duration shortened to fit the shorter way, it would already be at 0.
  flap.close_position_speed = 2;
  door.TryToOpen(OPEN_DIRECTION::DIRECT);
  Run(0.5f);
  const float reached = flap.transform().localPosition().x;
  door.TryToClose();
  Run(1);
  // Half of the 2 s closing: half-way from where the opening stopped.
  EXPECT_NEAR(flap.transform().localPosition().x, reached / 2, 0.07f);
  Run(1.25f);
  EXPECT_EQ(flap.my_state, DOOR_STATE::CLOSED);
  EXPECT_EQ(flap.transform().localPosition(), Vec3::zero());
}

TEST_F(FlapTest, DoneFlagOfAnInterruptedMovementCarriesOverAndTheHardSetSnaps) {
  flap.open_rotation_quaternion = kQuarterTurn;
  // An unset rotation is skipped as invalid, so the closed pose needs an explicit identity for the
  // closing to turn at all.
  flap.close_rotation_quaternion = Quat::identity();
  flap.open_position_speed = 0.5f;  // the slide finishes first...
  flap.open_rotation_speed = 3;
  flap.close_position_speed = 4;
  flap.close_rotation_speed = 1;
  door.TryToOpen(OPEN_DIRECTION::DIRECT);
  // After 1 s the 0.5 s slide is done and the 3 s turn is a third of the way. The stale slide flag
  // then lets the closing complete as soon as its 1 s turn ends, with the 4 s slide only just over
  // a quarter through.
  Run(1);
  ASSERT_TRUE(flap.lerpmove_isdone);  // ...and stays done when the turn is interrupted
  door.TryToClose();
  EXPECT_TRUE(flap.lerpmove_isdone) << "a start does not clear the flags";
  Run(1.125f);
  // The rotation (1 s) completes the closing; the 4 s slide is cut short by the hard set.
  EXPECT_EQ(flap.my_state, DOOR_STATE::CLOSED);
  EXPECT_EQ(flap.transform().localPosition(), Vec3::zero());
  EXPECT_EQ(door.door_state, DOOR_STATE::CLOSED);
  EXPECT_FALSE(flap.lerpmove_isdone);
  EXPECT_FALSE(flap.lerprotaion_isdone);
  // Long enough to pass the end of the 4 s slide, so a slide still running would move the flap or
  // raise a second end event.
  Run(4);
  EXPECT_EQ(std::count(events.begin(), events.end(), "f1.close-end"), 1);
  EXPECT_EQ(flap.transform().localPosition(), Vec3::zero()) << "the slide routine was stopped";
}

TEST_F(FlapTest, ReversedOpeningUsesItsOwnPoseAndClosesToTheSingleClosedPose) {
  flap.open_rotation_quaternion = kQuarterTurn;
  flap.open_rotation_quaternion_rev = kQuarterBack;
  flap.close_rotation_quaternion = Quat::identity();
  // The two open poses are 90 degrees to either side, so using the wrong one cannot pass. There is
  // no reversed closed pose to set.
  door.TryToOpen(OPEN_DIRECTION::REVERSED);
  Run(1.25f);
  EXPECT_EQ(flap.transform().localRotation(), kQuarterBack);
  door.TryToClose();
  Run(1.25f);
  EXPECT_EQ(flap.transform().localRotation(), Quat::identity());
  EXPECT_EQ(flap._direction, OPEN_DIRECTION::REVERSED) << "closing keeps the last direction";
}

TEST_F(FlapTest, NonPositiveDurationsPutThePartAtItsTargetInTheFirstStep) {
  for (float duration : {0.0f, -2.0f}) {
    // Puts the flap back at its closed pose; otherwise the second duration would start at the
    // target and prove nothing.
    flap.HardSetState(DOOR_STATE::CLOSED, false);
    flap.open_position_speed = duration;
    engine.Frame(kDt);
    // The pose is reached within this call, before another frame runs, while the OPENED state is
    // only checked after the next frame.
    flap.StartOpen(OPEN_DIRECTION::DIRECT);
    EXPECT_EQ(flap.transform().localPosition(), Vec3(1, 0, 0)) << duration;
    engine.Frame(kDt);
    EXPECT_EQ(flap.my_state, DOOR_STATE::OPENED) << duration;
  }
  // Before any frame the real interval is 0: a 0 s duration must still not give NaN poses.
  Engine fresh;
  FlapClass& early = *fresh.CreateObject("Early").Add<FlapClass>();
  early.open_position = {0, 2, 0};
  early.open_position_speed = 0;
  early.StartOpen(OPEN_DIRECTION::DIRECT);
  EXPECT_EQ(early.transform().localPosition(), Vec3(0, 2, 0));
}

TEST_F(FlapTest, FlapWithoutControllerMovesAndLinksItsParentDoorAtRest) {
  SceneObject& loose = engine.CreateObject("Loose");
  FlapClass& alone = *loose.Add<FlapClass>();
  alone.open_position = {0, 1, 0};
  alone.open_position_speed = 0.5f;
  alone.StartOpen(OPEN_DIRECTION::DIRECT);
  Run(0.75f);
  EXPECT_EQ(alone.my_state, DOOR_STATE::OPENED);
  EXPECT_FALSE(alone.return_result_state_to);

  FlapClass& child = *engine.CreateObject("Child", &door.sceneObject()).Add<FlapClass>();
  // The link to the parent door is there after a hard set alone, with no movement and no frame.
  child.HardSetState(DOOR_STATE::CLOSED, false);
  EXPECT_EQ(child.return_result_state_to.get(), &door);
}

TEST_F(FlapTest, QuaternionAndPositionTests) {
  EXPECT_FALSE(FlapClass::isQuaternionValid({0, 0, 0, 0}));
  EXPECT_FALSE(FlapClass::isQuaternionValid({NAN, 0, 0, 1}));
  EXPECT_TRUE(FlapClass::isQuaternionValid({0, 0, 0, 1}));
  // Neither unit length nor a positive w is required; the all-zero and NaN quaternions above are
  // what gets rejected.
  EXPECT_TRUE(FlapClass::isQuaternionValid({0, 0, 0, -0.5f}));
  // Valid here means that the two positions differ, so that there is a way to move. A difference
  // of 0.0001 on one axis is enough.
  EXPECT_FALSE(FlapClass::isPositionValid({1, 2, 3}, {1, 2, 3}));
  EXPECT_TRUE(FlapClass::isPositionValid({1, 2, 3}, {1, 2, 3.0001f}));
}

// Sets up a flap that follows animation clips, with separate clips for each direction of opening
// and closing.
class CurvesFlapTest : public DoorsTest {
 protected:
  CurvesFlapTest() {
    // Each clip gets one track with a position key at 0 s and one at its end, both at the origin.
    // The opening clips then have their end key moved to x = 1 or x = -1, so the sign of x tells
    // which one was played.
    for (AnimationClip* clip : {&open_, &open_rev_, &close_, &close_rev_}) {
      clip->tracks.push_back({"", {{0, {}}, {clip->length, {0, 0, 0}}}, {}});
    }
    open_.tracks[0].position[1].value = {1, 0, 0};
    open_rev_.tracks[0].position[1].value = {-1, 0, 0};
    SceneObject& leaf = door.door_flaps[0]->sceneObject();
    player = leaf.Add<ClipPlayer>();
    for (AnimationClip* clip : {&open_, &open_rev_, &close_, &close_rev_}) {
      player->AddClip(clip, clip->name());
    }
    FlapClass& flap = Flap(door);
    flap.moovement_type = FLAP_MOOVEMENT_TYPE::ANIMATION_CURVESS;
    flap.opening_animation = &open_;
    flap.opening_animation_rev = &open_rev_;
    flap.closing_animation = &close_;
    flap.closing_animation_rev = &close_rev_;
    engine.Frame(kDt);  // OnFirstFrame finds the player
  }
  AnimationClip open_{"Open", 1}, open_rev_{"OpenRev", 1}, close_{"Close", 0.5f},
      close_rev_{"CloseRev", 0.5f};
  DoorMain& door = MakeDoor();
  ClipPlayer* player = nullptr;
};

TEST_F(CurvesFlapTest, ClipLengthDrivesTheMovementAndTheReversedClosingClipIsPlayed) {
  FlapClass& flap = Flap(door);
  EXPECT_EQ(flap.my_animation.get(), player);
  door.TryToOpen(OPEN_DIRECTION::REVERSED);
  EXPECT_EQ(player->clip, &open_rev_);
  Run(0.5f);
  EXPECT_EQ(door.door_state, DOOR_STATE::INACTION_OPEN);
  // Together with the 0.5 s above this makes 1.125 s, just past the 1 s clip. The closing clip
  // lasts 0.5 s, so 0.625 s is enough for it below.
  Run(0.625f);
  EXPECT_EQ(door.door_state, DOOR_STATE::OPENED);
  EXPECT_NEAR(flap.transform().localPosition().x, -1, 1e-4f);
  door.TryToClose();
  EXPECT_EQ(player->clip, &close_rev_);
  EXPECT_TRUE(player->IsPlaying("CloseRev"));
  Run(0.625f);
  EXPECT_EQ(door.door_state, DOOR_STATE::CLOSED);
}

TEST_F(CurvesFlapTest, HardSetShowsTheLastFrameOfTheOpeningClipAtOnce) {
  door.HardOpenDoorNoInvoke();
  // No frame runs between the hard set and this check, so the pose cannot come from normal
  // playback. x = 1 also shows that the direct clip was used, not the reversed one.
  EXPECT_NEAR(Flap(door).transform().localPosition().x, 1, 1e-4f);
  EXPECT_EQ(door.door_state, DOOR_STATE::OPENED);
}

}  // namespace
}  // namespace hg::test
