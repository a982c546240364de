/*
 * Tests the two followers, enemyfollow and FollowTargetAI, on a flat navmesh, and the
 * BrachAnimController that passes integers to an animator. FollowerTest provides the strip and the
 * player; its tests place a creature, let the delayed search find the player by tag, then set an
 * exact distance and read the animator parameters and the agent's destination. The controller test
 * needs neither mesh nor player.
 */
#include "actors/brach_anim_controller.h"
#include "actors/enemy_follow.h"
#include "actors/follow_target_ai.h"
#include "actors_fixture.h"

namespace hg::test {
namespace {

// Followers on a strip of navmesh along +x. The creature stands at the origin, where the mesh
// keeps x and z exact, and the player sits on the same height, so distances are exact.
class FollowerTest : public ActorsTest {
 protected:
  // The strip runs from x = -5 to 55 with its top at height 0, so even the farthest case, a player
  // at 50.5, stands over it.
  FollowerTest() {
    Box("Strip", {25, -0.5f, 0}, {60, 1, 4});
    engine.system<NavigationSystem>().BuildNavMesh();
  }
  SceneObject& Placed(SceneObject& creature) {
    const Vec3 p = creature.transform().position();
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.z, 0);
    return creature;
  }
  // Measures from where the creature really stands, height included, so the given distance is the
  // full one.
  void PutPlayer(const SceneObject& creature, float distance) {
    player.transform().set_position(creature.transform().position() + Vec3{distance, 0, 0});
  }

  SceneObject& player = Object("Hero", {40, 0, 0});
};

struct ChaseCase {
  const char* name;
  float distance;
  /// -1: the parameters stay untouched.
  int state;
  // True when the agent must head for the player; otherwise its destination must be the creature's
  // own position.
  bool walks;
};

class EnemyFollowTest : public FollowerTest, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(EnemyFollowTest, ChasesBetweenTenAndFiftyAndAttacksUnderTen) {
  const ChaseCase& c = GetParam();
  player.set_tag("Player");
  SceneObject& rex = Placed(Creature("Rex", {}, true));
  auto& follow = *rex.Add<enemyfollow>();
  // The flag starts out true, and while it is true the creature idles even with a player in reach.
  follow.isActive = false;
  PutPlayer(rex, c.distance);
  Run(2.125f);  // two seconds from the first frame
  ASSERT_TRUE(follow.startBool);
  ASSERT_EQ(follow.player.get(), &player);
  engine.Frame(kDt);
  EXPECT_EQ(Param(rex, "RexAnim"), c.state);
  EXPECT_EQ(Param(rex, "dimeint"), c.state);
  const NavAgent& agent = *rex.Find<NavAgent>();
  EXPECT_EQ(agent.destination(),
            c.walks ? player.transform().position() : rex.transform().position());
}

// Both ends of the chase range are inclusive: 50 and 10 chase, 50.5 leaves the parameters alone
// and 9.9 attacks.
const ChaseCase kChaseCases[] = {
    {"AtFiftyChases", 50, 1, true},
    {"BeyondFiftyIdles", 50.5f, -1, false},
    {"AtTenChases", 10, 1, true},
    {"UnderTenAttacksWithoutANewDestination", 9.9f, 2, false},
};
INSTANTIATE_TEST_SUITE_P(Follow, EnemyFollowTest, ::testing::ValuesIn(kChaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowerTest, EnemyFollowIdlesBeforeItsStartAndWhileActive) {
  player.set_tag("Player");
  SceneObject& early = Placed(Creature("Early", {}, true));
  auto& a = *early.Add<enemyfollow>();
  a.isActive = false;
  SceneObject& active = Placed(Creature("Active", {}, true));
  auto& b = *active.Add<enemyfollow>();
  EXPECT_TRUE(b.isActive);
  PutPlayer(early, 20);
  Run(1.875f);
  EXPECT_FALSE(a.startBool);
  EXPECT_FALSE(a.player);
  EXPECT_EQ(Param(early, "RexAnim"), -1);
  // Brings the total to 2.375 seconds, past the two-second start. Both creatures know the player
  // by then, but only the one with isActive off writes its parameter.
  Run(0.5f);
  EXPECT_EQ(Param(early, "RexAnim"), 1);
  EXPECT_EQ(b.player.get(), &player);
  EXPECT_EQ(Param(active, "RexAnim"), -1);
  EXPECT_EQ(a.nma.get(), early.Find<NavAgent>());
  EXPECT_EQ(a.nma2.get(), early.Find<NavAgent>());
  EXPECT_EQ(a.AnimDime.get(), early.Find<Animator>());
}

TEST_F(FollowerTest, FollowTargetStandsCloserThanItsStoppingDistance) {
  player.set_tag("Player");
  SceneObject& brach = Placed(Creature("Brach", {}, true));
  auto& follow = *brach.Add<FollowTargetAI>();
  follow.stoppingDistance = 2;
  engine.Frame(kDt);
  const NavAgent& agent = *brach.Find<NavAgent>();
  EXPECT_FLOAT_EQ(agent.stoppingDistance, 2);
  EXPECT_TRUE(agent.autoBraking);
  EXPECT_EQ(Param(brach, "ABC"), 1);  // the distance reads 100 until the player is found
  EXPECT_FLOAT_EQ(follow.distance, 100);
  PutPlayer(brach, 2);
  while (!follow.player) engine.Frame(kDt);
  // Braking was on after the first frame and goes off once the player is found.
  EXPECT_FALSE(agent.autoBraking);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Anim Speed after: 1"));
  // The new distance is read after one more frame, following the one that found the player.
  engine.Frame(kDt);
  EXPECT_FLOAT_EQ(follow.distance, 2);
  EXPECT_EQ(Param(brach, "ABC"), 1);  // exactly at the stopping distance: moving
  EXPECT_EQ(agent.destination(), player.transform().position());
  // Just under the stopping distance of 2, which turns the parameter from 1 to 0.
  PutPlayer(brach, 1.99f);
  engine.Frame(kDt);
  EXPECT_EQ(Param(brach, "ABC"), 0);
}

TEST_F(ActorsTest, BrachPassesWiredIntegersToItsAnimator) {
  SceneObject& brach = Creature("Brach", {}, false);
  auto& controller = *brach.Add<BrachAnimController>();
  EXPECT_EQ(controller.myAnim.get(), brach.Find<Animator>());
  int started = 0;
  controller.OnStartEvent.AddListener([&] { ++started; });
  engine.Frame(kDt);
  // A second frame shows that the start event fires once, not per frame.
  engine.Frame(kDt);
  EXPECT_EQ(started, 1);
  controller.OnSetStateForState(3);
  controller.OnSetStateIdle(1);
  EXPECT_EQ(Param(brach, "State"), 3);
  EXPECT_EQ(Param(brach, "Idle"), 1);
}

}  // namespace
}  // namespace hg::test
