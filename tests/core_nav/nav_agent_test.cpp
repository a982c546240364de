#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/log/log.h"
#include "core/nav/nav_agent.h"
#include "core/nav/nav_cells.h"
#include "core/nav/nav_kinds.h"
#include "core/nav/navigation_system.h"
#include "core/physics/collider.h"
#include "core/physics/physics_kinds.h"
#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"

namespace hg::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A 20 × 20 m floor (top at y = 0) with a wall across the middle, 10 m long, between the
// agent's start (-5, 0, 0) and the far side (5, 0, 0). The agent carries its own collider, as
// creatures do; it must not wall the agent in.
class NavTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPhysicsKinds(TypeRegistry::Global());
    RegisterNavKinds(TypeRegistry::Global());
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Box("Wall", {0, 1, 0}, {1, 2, 10});
    SceneObject& creature = engine.CreateObject("Creature");
    creature.transform().set_position({-5, 0, 0});
    creature.Add<CapsuleCollider>()->center = {0, 1, 0};
    agent = creature.Add<NavAgent>();
  }

  void Box(const char* name, Vec3 position, Vec3 size) {
    SceneObject& o = engine.CreateObject(name);
    o.transform().set_position(position);
    o.Add<BoxCollider>()->size = size;
  }

  NavigationSystem& nav() { return engine.system<NavigationSystem>(); }
  Vec3 position() const { return agent->transform().position(); }

  /// Steps until the agent stands still after having moved (or the frame budget runs out);
  /// records how close to the wall it came.
  void RunToRest(int max_frames = 900) {
    for (int i = 0; i < max_frames; ++i) {
      engine.Frame(kDt);
      const Vec3 p = position();
      // Distance across the ground from the wall's footprint (|x| <= 0.5, |z| <= 5).
      const float dx = std::max(0.0f, std::fabs(p.x) - 0.5f);
      const float dz = std::max(0.0f, std::fabs(p.z) - 5.0f);
      min_wall_clearance = std::min(min_wall_clearance, std::sqrt(dx * dx + dz * dz));
      if (agent->hasPath() && !agent->pathPending() && Length(agent->velocity()) == 0) return;
    }
  }

  Engine engine;
  NavAgent* agent = nullptr;
  float min_wall_clearance = 100;
};

// Agent sizes that are whole numbers of cells stay exactly that many, though the float quotient
// lands just under or over the whole number.
TEST(NavCells, WholeNumbersOfCellsAreNotLostToRounding) {
  struct Case {
    float length, cell;
    int within, covering;
  };
  const Case cases[] = {
      {1.3f, 0.1f, 13, 13},  // 12.999999: a plain floor gave a 1.2 m climb
      {2.1f, 0.1f, 21, 21},  // 20.999998
      {4.2f, 0.2f, 21, 21}, {0.4f, 0.2f, 2, 2},    {0.5f, 0.25f, 2, 2},
      {0.35f, 0.1f, 3, 4},  {2.05f, 0.2f, 10, 11}, {0.0f, 0.2f, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellsWithin(c.length, c.cell), c.within) << c.length << " / " << c.cell;
    EXPECT_EQ(CellsCovering(c.length, c.cell), c.covering) << c.length << " / " << c.cell;
  }
}

struct ArrivalCase {
  const char* name;
  float stoppingDistance;
  bool autoBraking;
};

class NavArrivalTest : public NavTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(NavArrivalTest, WalksAroundTheWallAndStopsAtTheStoppingDistance) {
  ASSERT_TRUE(nav().BuildNavMesh());
  agent->stoppingDistance = GetParam().stoppingDistance;
  agent->autoBraking = GetParam().autoBraking;
  const Vec3 goal{5, 0, 0};
  ASSERT_TRUE(agent->SetDestination(goal));
  RunToRest();
  const float d = Distance(position(), goal);
  EXPECT_LE(d, GetParam().stoppingDistance + 0.05f);
  EXPECT_GE(d, GetParam().stoppingDistance - 0.05f) << "stops at the distance, not beyond";
  EXPECT_NEAR(position().y, 0, 0.05f) << "feet on the floor";
  // The 0.5 m radius, less what voxels (0.2 m) and outline simplification cut off corners.
  EXPECT_GE(min_wall_clearance, 0.3f) << "went around the wall, keeping its radius clear";
  EXPECT_NEAR(agent->remainingDistance(), GetParam().stoppingDistance, 0.05f);
  EXPECT_EQ(agent->velocity(), Vec3{});
}

INSTANTIATE_TEST_SUITE_P(Cases, NavArrivalTest,
                         ::testing::Values(ArrivalCase{"ToTheGoal", 0, true},
                                           ArrivalCase{"StopShort", 1.5f, true},
                                           ArrivalCase{"NoBraking", 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, SpeedIsReachedByAccelerationAndNotExceeded) {
  ASSERT_TRUE(nav().BuildNavMesh());
  agent->SetDestination({-5, 0, 8});  // a straight run beside the wall
  engine.Frame(kDt);
  engine.Frame(kDt);
  EXPECT_NEAR(Length(agent->velocity()), 2 * 8 * kDt, 0.02f);
  for (int i = 0; i < 60; ++i) engine.Frame(kDt);
  EXPECT_NEAR(Length(agent->velocity()), 3.5f, 0.01f);
  EXPECT_GT(agent->transform().forward().z, 0.99f) << "turned to face the way it goes";
}

class SetsDestinationInUpdate : public GameComponent {
 public:
  void OnFrame() override {
    if (!go) return;
    go = false;
    GetAgent()->SetDestination(target);
  }
  NavAgent* GetAgent() const { return sceneObject().Find<NavAgent>(); }
  bool go = false;
  Vec3 target{};
};

TEST_F(NavTest, PathIsPendingUntilALaterFrameThenRemainingDistanceIsThePathLength) {
  ASSERT_TRUE(nav().BuildNavMesh());
  EXPECT_EQ(agent->remainingDistance(), 0) << "no destination yet";
  auto* driver = agent->sceneObject().Add<SetsDestinationInUpdate>();
  driver->target = {5, 0, 0};
  driver->go = true;
  engine.Frame(kDt);
  EXPECT_TRUE(agent->pathPending()) << "set in this frame's OnFrame: computed on a later frame";
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));
  EXPECT_NEAR(Distance(position(), {-5, 0, 0}), 0, 1e-4f);
  engine.Frame(kDt);
  EXPECT_FALSE(agent->pathPending());
  const float around = 2 * std::sqrt(5.0f * 5.0f + 5.5f * 5.5f);  // via the wall's end
  EXPECT_NEAR(agent->remainingDistance(), around, 0.6f);
  EXPECT_GT(agent->remainingDistance(), 10.5f);
}

TEST_F(NavTest, RepeatedRequestsEveryFrameStillMoveTheAgent) {
  // Chasers set their destination every frame; the agent follows its last path meanwhile.
  ASSERT_TRUE(nav().BuildNavMesh());
  auto* driver = agent->sceneObject().Add<SetsDestinationInUpdate>();
  driver->target = {-5, 0, 8};
  for (int i = 0; i < 60; ++i) {
    driver->go = true;
    engine.Frame(kDt);
  }
  EXPECT_GT(position().z, 1.5f);
}

TEST_F(NavTest, NewDestinationMidPathIsFollowed) {
  ASSERT_TRUE(nav().BuildNavMesh());
  agent->SetDestination({5, 0, 0});
  for (int i = 0; i < 60; ++i) engine.Frame(kDt);
  const Vec3 mid = position();
  EXPECT_GT(Distance(mid, {-5, 0, 0}), 1.0f);
  const Vec3 second{-8, 0, -8};
  agent->SetDestination(second);
  EXPECT_TRUE(agent->pathPending());
  RunToRest();
  EXPECT_LE(Distance(position(), second), 0.05f);
}

TEST_F(NavTest, UnreachableTargetEndsAtTheNearestReachablePoint) {
  ASSERT_TRUE(nav().BuildNavMesh());
  ASSERT_TRUE(agent->SetDestination({-5, 0, 9.9f}));  // near the edge: snapped onto the mesh
  RunToRest();
  EXPECT_GT(position().z, 8.5f);
  EXPECT_LT(position().z, 9.6f) << "kept its radius from the edge";
}

TEST_F(NavTest, WarpPutsTheAgentOnTheMeshAndDropsItsPath) {
  ASSERT_TRUE(nav().BuildNavMesh());
  agent->SetDestination({5, 0, 0});
  engine.Frame(kDt);
  ASSERT_TRUE(agent->Warp({3, 0.7f, 3}));
  EXPECT_NEAR(position().x, 3, 1e-3f);
  EXPECT_NEAR(position().y, 0, 0.05f);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->Warp({50, 0, 50})) << "far off the mesh";
}

TEST_F(NavTest, WithoutANavmeshSetDestinationFailsAndWarnsOnce) {
  LogCapture log;
  EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
  EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
  const std::string text = "SetDestination failed: the scene has no navmesh (agent 'Creature')";
  EXPECT_EQ(log.Count(text), 1);
  engine.Frame(kDt);
  EXPECT_EQ(position(), (Vec3{-5, 0, 0}));
}

TEST_F(NavTest, SceneLoadedBuildsTheMeshAndAMovedObjectTeleportsTheAgent) {
  engine.NotifySceneLoaded();
  ASSERT_NE(nav().navMesh(), nullptr);
  agent->transform().set_position({4, 0, -4});
  engine.Frame(kDt);
  EXPECT_NEAR(position().x, 4, 1e-3f);
  agent->SetDestination({4, 0, 4});
  RunToRest();
  EXPECT_LE(Distance(position(), {4, 0, 4}), 0.05f);
}

}  // namespace
}  // namespace hg::test
