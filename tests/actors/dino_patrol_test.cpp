/*
 * Checks how DinoPatrol chooses between standing, patrolling, chasing and attacking, and how it
 * finds its player. The distance tests leave out the agent and read only the animator parameter,
 * the measured distance and the log. The DinoNavTest cases give the creature an agent on a built
 * navmesh and follow its destinations and positions frame by frame. Between them, the plain tests
 * cover the idle conditions, the agent's preparation and the delayed search by tag.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "actors/dino_patrol.h"
#include "actors_fixture.h"

namespace hg::test {
namespace {

// The creature's rules by straight-line distance, boundaries exact: radius 10, attack distance
// 3. Without an agent, only the decision and the animator parameter show.
struct DistanceCase {
  // Also the suffix of the generated test name, so it must be unique and free of spaces and
  // punctuation.
  const char* name;
  float distance;
  bool waypoints;
  // Expected animator value: 0 standing, 1 moving, 2 attacking. Patrol and chase both give 1, so
  // only the logged text tells them apart.
  int state;
  /// What the frame logs: nothing, the animator's description (chase) or the parameter's name.
  const char* logged;
};

class DinoDistanceTest : public ActorsTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(DinoDistanceTest, StateFollowsTheDistance) {
  const DistanceCase& c = GetParam();
  SceneObject& dino = Creature("Dino", {}, false);
  SceneObject& player = Object("Hero", {c.distance, 0, 0});
  auto& patrol = *dino.Add<DinoPatrol>();
  patrol.attackMode = true;
  patrol.AnimationState = "DinoAnim";
  patrol.attackDistance = 3;
  patrol.attackRadius = 10;
  patrol.player = &player;
  if (c.waypoints) patrol.points.push_back(&Object("A", {0, 0, 20}));
  engine.Frame(kDt);
  EXPECT_EQ(Param(dino, "DinoAnim"), c.state);
  EXPECT_FLOAT_EQ(patrol.distance, c.distance);
  // Both texts are checked in every case, so an empty expectation means that neither may appear in
  // the log.
  for (const char* text : {"Dino (Animator)", "DinoAnim"}) {
    EXPECT_EQ(log.Has(LogLevel::Info, text), std::string(text) == c.logged) << text;
  }
}

// Both limits are exclusive: at 10 the creature still patrols and at 9.99 it chases; at 3 it still
// chases and at 2.99 it attacks.
const DistanceCase kDistanceCases[] = {
    {"AtTheRadiusPatrols", 10, true, 1, ""},
    {"JustInsideTheRadiusChases", 9.99f, true, 1, "Dino (Animator)"},
    {"AtTheAttackDistanceChases", 3, true, 1, "Dino (Animator)"},
    {"InsideTheAttackDistanceAttacks", 2.99f, true, 2, "DinoAnim"},
    {"AttacksWithoutWaypointsToo", 1, false, 2, "DinoAnim"},
    {"AwayWithWaypointsPatrols", 25, true, 1, ""},
    {"AwayWithoutWaypointsStands", 25, false, 0, ""},
};
INSTANTIATE_TEST_SUITE_P(Dino, DinoDistanceTest, ::testing::ValuesIn(kDistanceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActorsTest, DinoDoesNothingWithoutAttackModeOrPlayer) {
  SceneObject& idle = Creature("Idle", {}, false);
  SceneObject& lost = Creature("Lost", {}, false);
  SceneObject& player = Object("Hero", {1, 0, 0});
  auto& a = *idle.Add<DinoPatrol>();
  a.AnimationState = "DinoAnim";
  a.player = &player;
  auto& b = *lost.Add<DinoPatrol>();
  b.attackMode = true;
  b.AnimationState = "DinoAnim";
  // Puts the search for a player far beyond the one second this test runs.
  b.attackAfter = 100;
  Run(1);
  // -1 means that the parameter was never written, which differs from 0 for standing.
  EXPECT_EQ(Param(idle, "DinoAnim"), -1);
  EXPECT_EQ(Param(lost, "DinoAnim"), -1);
  // The player is one unit away, so a reading of 100 shows that the distance was not measured at
  // all.
  EXPECT_FLOAT_EQ(a.distance, 100);
}

TEST_F(ActorsTest, DinoPrepareItsAgentBeforeTheFirstFrame) {
  SceneObject& dino = Creature("Dino", {}, true);
  auto& patrol = *dino.Add<DinoPatrol>();
  // Set after Add but before the first frame, and the agent still ends up with this stopping
  // distance.
  patrol.attackDistance = 1.5f;
  engine.Frame(kDt);
  const NavAgent& agent = *dino.Find<NavAgent>();
  EXPECT_EQ(patrol.agent.get(), &agent);
  EXPECT_EQ(patrol.myAnim.get(), dino.Find<Animator>());
  EXPECT_FALSE(agent.autoBraking);
  EXPECT_FLOAT_EQ(agent.stoppingDistance, 1.5f);
}

// The scheduled "FindPlayer" exists: it takes the object tagged "Player" when the scene set no
// player, keeps a player the scene set, and looks again while there is none.
TEST_F(ActorsTest, DinoFindsThePlayerByTagWhenItsDelayEnds) {
  SceneObject& tagged = Object("Tagged", {30, 0, 0});
  tagged.set_tag("Player");
  SceneObject& chosen = Object("Chosen", {30, 0, 0});
  // Neither creature has attackMode switched on; the search by tag runs regardless.
  auto& finds = *Creature("Finds", {}, false).Add<DinoPatrol>();
  auto& keeps = *Creature("Keeps", {}, false).Add<DinoPatrol>();
  keeps.player = &chosen;
  // The two runs add up to 2.125 seconds and so straddle the two-second delay: nothing is found at
  // 1.875.
  Run(1.875f);
  EXPECT_FALSE(finds.player);
  Run(0.25f);
  EXPECT_EQ(finds.player.get(), &tagged);
  EXPECT_EQ(keeps.player.get(), &chosen);
  for (const LogEntry& e : log.entries()) EXPECT_NE(e.level, LogLevel::Error) << e.text;
}

TEST_F(ActorsTest, DinoLooksAgainUntilAPlayerAppears) {
  auto& patrol = *Creature("Dino", {}, false).Add<DinoPatrol>();
  patrol.attackAfter = 0.5f;
  // Several times the delay passes with no tagged object, so finding the late player below takes a
  // repeated search, not just the first one.
  Run(2);
  EXPECT_FALSE(patrol.player);
  SceneObject& late = Object("Late");
  late.set_tag("Player");
  Run(1.25f);
  EXPECT_EQ(patrol.player.get(), &late);
}

// On a real navmesh: the waypoint loop, the chase around a wall, and the patrol resuming where it
// left off.
class DinoNavTest : public ActorsTest {
 protected:
  DinoNavTest() {
    Floor();
    player.set_tag("Hero");
  }
  // Builds the navmesh as its last step, so obstacles must be in the scene before this call.
  // Waypoints, the radius and the player's position can still change afterwards.
  DinoPatrol& Dino(Vec3 at) {
    SceneObject& dino = Creature("Dino", at, true);
    auto& patrol = *dino.Add<DinoPatrol>();
    patrol.attackMode = true;
    patrol.AnimationState = "DinoAnim";
    patrol.attackDistance = 1;
    patrol.attackRadius = 8;
    patrol.player = &player;
    engine.system<NavigationSystem>().BuildNavMesh();
    return patrol;
  }
  // Drops the height, so that distances are compared on the ground plane.
  static Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

  // Starts 18 units from the origin, outside the radius of 8, so a creature placed there patrols
  // first.
  SceneObject& player = Object("Hero", {0, 0, -18});
};

TEST_F(DinoNavTest, VisitsTheWaypointsInOrderAndWraps) {
  DinoPatrol& patrol = Dino({0, 0, 0});
  const Vec3 a{8, 0, 0}, b{0, 0, 8}, c{-8, 0, 0};
  for (Vec3 p : {a, b, c}) patrol.points.push_back(&Object("Waypoint", p));
  std::vector<Vec3> visits;
  const NavAgent& agent = *patrol.sceneObject().Find<NavAgent>();
  // A destination is recorded when its path is pending and it differs from the last one recorded,
  // so a request pending for several frames counts once. Five visits cover the loop of three and
  // the wrap back to the first two; the limit is 20 simulated seconds.
  for (int i = 0; i < 1200 && visits.size() < 5; ++i) {
    engine.Frame(1.0f / 60);
    if (agent.pathPending() && (visits.empty() || !(visits.back() == agent.destination()))) {
      visits.push_back(agent.destination());
    }
  }
  const std::vector<Vec3> expected{a, b, c, a, b};
  EXPECT_EQ(visits, expected);
  EXPECT_EQ(Param(patrol.sceneObject(), "DinoAnim"), 1);
}

TEST_F(DinoNavTest, ChasesAroundAWallWithoutWalkingThroughIt) {
  Box("Wall", {0, 1, 0}, {1, 2, 10});
  DinoPatrol& patrol = Dino({-6, 0, 0});
  // The player will be 12 units away, beyond the radius of 8 that Dino sets.
  patrol.attackRadius = 20;
  player.transform().set_position({6, 0, 0});
  float clearance = 100;
  for (int i = 0; i < 900; ++i) {
    engine.Frame(1.0f / 60);
    const Vec3 p = patrol.transform().position();
    // Distance from the creature's centre to the wall's footprint, which reaches 0.5 along x and 5
    // along z from the origin. At x = -1, z = 5.4 the parts are 0.5 and 0.4, giving about 0.64;
    // inside the wall both are 0.
    const float dx = std::max(0.0f, std::fabs(p.x) - 0.5f);
    const float dz = std::max(0.0f, std::fabs(p.z) - 5.0f);
    clearance = std::min(clearance, std::sqrt(dx * dx + dz * dz));
  }
  EXPECT_GT(clearance, 0.3f);  // the agent's radius keeps it off the wall
  // The attack distance is 1; the rest is tolerance.
  EXPECT_LT(Distance(Flat(patrol.transform().position()), Flat(player.transform().position())),
            1.1f);
}

TEST_F(DinoNavTest, PatrolResumesWithTheWaypointAfterTheLastOneSet) {
  DinoPatrol& patrol = Dino({0, 0, 0});
  const Vec3 a{10, 0, 0}, b{-10, 0, 0};
  for (Vec3 p : {a, b}) patrol.points.push_back(&Object("Waypoint", p));
  Run(0.25f);
  const NavAgent& agent = *patrol.sceneObject().Find<NavAgent>();
  ASSERT_EQ(agent.destination(), a);
  player.transform().set_position({0, 0, 5});
  Run(0.5f);
  EXPECT_EQ(agent.destination(), player.transform().position());
  player.transform().set_position({0, 0, -18});
  // Waits, for at most 10 simulated seconds, until the destination is no longer the spot where the
  // player was chased.
  for (int i = 0; i < 600 && agent.destination() == Vec3(0, 0, 5); ++i) engine.Frame(1.0f / 60);
  // Waypoint a was already set before the chase, so the patrol goes on to b even though a may not
  // have been reached.
  EXPECT_EQ(agent.destination(), b);
}

}  // namespace
}  // namespace hg::test
