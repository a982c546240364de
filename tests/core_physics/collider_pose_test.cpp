// A collider's world pose is recomputed only when something up its transform chain changed:
// writes to an ancestor and re-parenting must still move it, or rays and bodies would meet it
// where it was.

#include <cmath>
#include <ostream>
#include <string>

#include "tests/core_physics/physics_fixture.h"

namespace hg::test {
namespace {

struct FollowCase {
  const char* name;
  // Changes the chain of Box (under Arm under Base; Other stands apart) after a few frames.
  void (*act)(Transform& base, Transform& arm, Transform& box, Transform& other);
  Vec3 expected;  // the box's world center afterwards
};

void PrintTo(const FollowCase& c, std::ostream* os) {
  *os << c.name;
}

class ColliderPoseTest : public PhysicsTest, public ::testing::WithParamInterface<FollowCase> {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // Other first, so it holds the oldest revision of all.
    other_ = &engine.CreateObject("Other");
    other_->transform().set_position({-6, 0, 0});
    base_ = &engine.CreateObject("Base");
    arm_ = &engine.CreateObject("Arm", base_);
    box_ = &engine.CreateObject("Box", arm_);
    base_->transform().set_position({0, 0, 0});
    arm_->transform().set_localPosition({1, 0, 0});
    box_->transform().set_localPosition({1, 0, 0});
    box_->Add<BoxCollider>()->size = {1, 1, 1};
  }

  // The top of whatever a ray straight down through (x, z) meets, or "none".
  std::string Down(Vec3 at) {
    RayHit hit;
    if (!Physics::Raycast({at.x, 10, at.z}, {0, -1, 0}, 20, kAllLayers, hit)) return "none";
    return hit.sceneObject->name() + "@" + std::to_string(std::lround(hit.point.y * 10));
  }

  SceneObject* other_ = nullptr;
  SceneObject* base_ = nullptr;
  SceneObject* arm_ = nullptr;
  SceneObject* box_ = nullptr;
};

TEST_P(ColliderPoseTest, ColliderFollowsItsChain) {
  const FollowCase& c = GetParam();
  const std::string there = "Box@" + std::to_string(std::lround((c.expected.y + 0.5f) * 10));
  Step(3);
  ASSERT_EQ(Down({2, 0, 0}), "Box@5");
  c.act(base_->transform(), arm_->transform(), box_->transform(), other_->transform());
  Step();
  EXPECT_EQ(Down(c.expected), there) << "the box is where its chain puts it now";
  EXPECT_NE(Down({2, 0, 0}), "Box@5") << "and no longer where it was";
  Step(3);
  EXPECT_EQ(Down(c.expected), there) << "and stays there while nothing changes";
}

const FollowCase kFollowCases[] = {
    {"GrandparentMoved",
     [](Transform& base, Transform&, Transform&, Transform&) {
       base.set_position({0, 0, 4});
     },
     {2, 0, 4}},
    {"ParentTurned",
     [](Transform&, Transform& arm, Transform&, Transform&) {
       arm.set_localRotation(Quat::Euler({0, 90, 0}));  // +x turns to -z
     },
     {1, 0, -1}},
    {"GrandparentRaised",
     [](Transform& base, Transform&, Transform&, Transform&) {
       base.Translate({0, 2, 0});
     },
     {2, 2, 0}},
    {"ReparentedKeepingLocalValues",
     [](Transform&, Transform&, Transform& box, Transform& other) { box.SetParent(&other, false); },
     {-5, 0, 0}},
    {"MadeRootKeepingLocalValues",
     [](Transform&, Transform&, Transform& box, Transform&) { box.SetParent(nullptr, false); },
     {1, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Changes, ColliderPoseTest, ::testing::ValuesIn(kFollowCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hg::test
