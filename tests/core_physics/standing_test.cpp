// A character standing still skips its sweep while nothing solid around it changes, and pairs
// that stood still since the last step keep their contacts without a new narrow phase. Each
// change a scene can make must still reach them: these cases make one each.

#include <functional>
#include <string>

#include "tests/core_physics/physics_fixture.h"

namespace hg::test {
namespace {

constexpr Vec3 kStand{0, -0.1f, 0};  // a standing body's move: gravity's pull only

class StandingTest : public PhysicsTest {
 public:
  // The table's changes build on the scene through these.
  using PhysicsTest::Box;
  using PhysicsTest::engine;
  using PhysicsTest::Mover;
  using PhysicsTest::Step;

 protected:
  // The floor's top is at y = 0: its centre is at -0.5 and it is 1 m thick. The body starts 0.2 m
  // above its resting height of 1, so it lands within the first few moves. The floor hangs under
  // Base so that a case can move it without writing to its own transform.
  void SetUp() override {
    PhysicsTest::SetUp();
    base_ = &engine.CreateObject("Base");
    floor_ = &engine.CreateObject("Floor", base_);
    floor_->transform().set_localPosition({0, -0.5f, 0});
    floor_->Add<BoxCollider>()->size = {20, 1, 20};
    SceneObject& player = engine.CreateObject("Player");
    player.transform().set_position({0, 1.2f, 0});
    body_ = player.Add<CharacterBody>();
    // A failed assertion in here only leaves Settle, but a fatal failure during SetUp also keeps
    // the test body from running.
    Settle();
  }
  // Moves as a standing body does, one move per frame.
  uint8_t Stand(int frames) {
    // Holds the flags of the last move only, and stays 0 when no frames are asked for.
    uint8_t flags = 0;
    for (int i = 0; i < frames; ++i) {
      // The move comes before the step, so a change made just before Stand() is met by a move that
      // no step has prepared.
      flags = body_->Move(kStand);
      Step();
    }
    return flags;
  }
  void Settle() {
    Stand(20);
    ASSERT_TRUE(body_->isGrounded());
    ASSERT_NEAR(position().y, 1.0f, 0.02f);
  }
  Vec3 position() const { return body_->transform().position(); }

  SceneObject* base_ = nullptr;
  SceneObject* floor_ = nullptr;
  CharacterBody* body_ = nullptr;
};

// The 50 moves ask for 5 m downwards in total, yet position and flags are compared exactly: even a
// tiny drift per move would fail.
TEST_F(StandingTest, NothingChangesWhileItStands) {
  const Vec3 settled = position();
  const uint8_t flags = Stand(1);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(body_->Move(kStand), flags);
    EXPECT_TRUE(body_->isGrounded());
    EXPECT_EQ(body_->lastMotion(), Vec3{});
    Step();
  }
  EXPECT_EQ(position(), settled);
  // The repeated flags must still report the floor, not merely be equal to each other.
  EXPECT_NE(flags & kCollidedBelow, 0);
}

// One row of the table: make alters the settled scene, and gets the fixture so that it can add
// objects and run steps; seen judges the body afterwards.
struct Change {
  const char* name;
  std::function<void(StandingTest&, SceneObject& base, SceneObject& floor, CharacterBody& body)>
      make;
  // What the standing body must show some frames later.
  std::function<bool(const CharacterBody& body)> seen;
};

// GoogleTest finds this by argument type and prints the name for a failed case, where it would
// otherwise dump the struct's bytes.
void PrintTo(const Change& c, std::ostream* os) {
  *os << c.name;
}

class StandingChangeTest : public StandingTest, public ::testing::WithParamInterface<Change> {};

// 30 moves of 0.1 m allow a fall of up to 3 m, enough for the cases that expect the body below y =
// 0 to get from 1 to about -2.
TEST_P(StandingChangeTest, TheNextMovesMeetIt) {
  GetParam().make(*this, *base_, *floor_, *body_);
  Stand(30);
  EXPECT_TRUE(GetParam().seen(*body_))
      << "at " << position().x << ", " << position().y << ", " << position().z;
}

float Y(const CharacterBody& b) {
  return b.transform().position().y;
}
float X(const CharacterBody& b) {
  return b.transform().position().x;
}

const Change kChanges[] = {
    {"FloorSwitchedOff",
     [](StandingTest&, SceneObject&, SceneObject& floor, CharacterBody&) {
       floor.Find<BoxCollider>()->set_enabled(false);
     },
     [](const CharacterBody& b) { return Y(b) < 0 && !b.isGrounded(); }},
    {"FloorLoweredThroughItsParent",
     [](StandingTest&, SceneObject& base, SceneObject&, CharacterBody&) {
       // Only the parent is written. The floor's top drops to -0.5, so the body must follow it
       // down and rest at 0.5.
       base.transform().set_position({0, -0.5f, 0});
     },
     [](const CharacterBody& b) { return std::fabs(Y(b) - 0.5f) < 0.02f && b.isGrounded(); }},
    {"FloorRaisedUnderIt",
     [](StandingTest&, SceneObject&, SceneObject& floor, CharacterBody&) {
       // The top rises to -0.2 + 0.5 = 0.3, inside the standing capsule. The body must be lifted
       // to 1.3 although its moves only ask to go down.
       floor.transform().set_localPosition({0, -0.2f, 0});
     },
     [](const CharacterBody& b) { return std::fabs(Y(b) - 1.3f) < 0.02f; }},
    {"FloorShrunkAwayByItsScale",
     [](StandingTest&, SceneObject&, SceneObject& floor, CharacterBody&) {
       // The 20 m floor shrinks to 0.2 m and goes to x = 5, so it covers 4.9 to 5.1 and nothing is
       // left under the body.
       floor.transform().set_localScale({0.01f, 1, 0.01f});
       floor.transform().set_localPosition({5, -0.5f, 0});
     },
     [](const CharacterBody& b) { return Y(b) < 0; }},
    {"WallSlidIntoIt",
     [](StandingTest& t, SceneObject&, SceneObject&, CharacterBody&) {
       // The wall is built out of reach and slid in without a step between. Its near face ends at
       // x = 0.1, so a body of radius 0.5 has to give way to about -0.4.
       SceneObject& wall = t.Box("Wall", {3, 1, 0}, {1, 2, 4});
       wall.transform().set_position({0.6f, 1, 0});
     },
     [](const CharacterBody& b) { return X(b) < -0.35f; }},
    {"KinematicBodyMovedIntoIt",
     [](StandingTest& t, SceneObject&, SceneObject&, CharacterBody&) {
       SceneObject& crate = t.Mover("Crate", {3, 1, 0}, 0.5f);
       // Runs a frame with the crate at its first place, so the write below is a move of a body
       // the world has already stepped.
       t.Step();
       // Two radii of 0.5 need the centres 1 m apart, which puts the standing body at about -0.2.
       crate.transform().set_position({0.8f, 1, 0});
     },
     [](const CharacterBody& b) { return X(b) < -0.15f; }},
    {"Teleported",
     [](StandingTest&, SceneObject&, SceneObject&, CharacterBody& body) {
       // The body starts 2 m above its resting height and needs about 20 of the 30 moves to land.
       // Nothing pushes it sideways, so x is compared exactly.
       body.transform().set_position({4, 3, 4});
     },
     [](const CharacterBody& b) { return X(b) == 4 && std::fabs(Y(b) - 1) < 0.02f; }},
    {"AnotherCharacterWalksIntoIt",
     [](StandingTest& t, SceneObject&, SceneObject&, CharacterBody&) {
       SceneObject& other = t.engine.CreateObject("Other");
       other.transform().set_position({2, 1, 0});
       CharacterBody* walker = other.Add<CharacterBody>();
       // Asks for 1.2 m in all, from x = 2 to 0.8, with no step between the moves. That is closer
       // than the 1 m two bodies of radius 0.5 need between their centres.
       for (int i = 0; i < 12; ++i) walker->Move({-0.1f, 0, 0});
     },
     [](const CharacterBody& b) { return X(b) < 0.5f; }},
};

INSTANTIATE_TEST_SUITE_P(Changes, StandingChangeTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// A pair that rests keeps touching without new contact events; it leaves once one side moves.
TEST_F(PhysicsTest, RestingPairsKeepTheirContactsUntilASideMoves) {
  SceneObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  SceneObject& ball = Mover("Ball", {0, 0, 0});
  // The post's near face is at z = 0.2 and the ball reaches 0.25, so they overlap by 0.05 from the
  // start.
  SceneObject& post = Box("Post", {0, 0, 0.3f}, {1, 1, 0.2f});
  ContactLog& log = Log(ball);
  Step(60);
  EXPECT_EQ(log.events, (Events{"enter:Zone", "hit:Post"})) << "once each, however long it rests";
  // The zone's side is now at x = 0.27, just past the ball's reach of 0.25.
  zone.transform().set_position({1.27f, 0, 0});  // boxes still overlap, the shapes do not
  Step();
  EXPECT_EQ(log.events.back(), "exit:Zone") << "the trigger moved off it";
  post.transform().set_position({10, 0, 3});
  // Lets the old touch end before the ball follows; otherwise the next one might not count as new.
  Step(2);
  // The ball reaches z = 2.95 and the post's face is at 2.9, the same 0.05 overlap as before. The
  // last event so far is the zone's exit, so finding a hit at the end proves that a new one was
  // sent.
  ball.transform().set_position({10, 0, 2.7f});
  Step(2);
  EXPECT_EQ(log.events.back(), "hit:Post") << "a new touch after a move";
}

}  // namespace
}  // namespace hg::test
