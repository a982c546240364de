#include <gtest/gtest.h>

#include "core/scene/engine.h"

namespace hg {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, WorldPoseFollowsParentAndReparentKeepsWorldPose) {
  Engine engine;
  SceneObject& parent = engine.CreateObject("P");
  SceneObject& child = engine.CreateObject("C", &parent);
  parent.transform().set_position({10, 0, 0});
  parent.transform().set_euler({0, 90, 0});
  child.transform().set_localPosition({0, 0, 1});
  ExpectNear(child.transform().position(), {11, 0, 0});  // forward of a 90° yaw is +x
  ExpectNear(child.transform().forward(), {1, 0, 0});

  child.transform().SetParent(nullptr, true);
  ExpectNear(child.transform().position(), {11, 0, 0});
  EXPECT_EQ(child.transform().parent(), nullptr);
  child.transform().SetParent(&parent.transform(), true);
  ExpectNear(child.transform().localPosition(), {0, 0, 1});
}

TEST(TransformTest, EulerRoundTripLookAtRotateAroundTranslate) {
  Engine engine;
  Transform& t = engine.CreateObject("T").transform();
  t.set_euler({30, 45, 0});
  ExpectNear(t.euler(), {30, 45, 0}, 1e-3f);

  t.set_position({0, 0, 0});
  t.LookAt({0, 0, -5});
  ExpectNear(t.forward(), {0, 0, -1});

  t.set_rotation(Quat::identity());
  t.set_position({1, 0, 0});
  t.RotateAround({0, 0, 0}, Vec3::up(), 90);
  ExpectNear(t.position(), {0, 0, -1});

  t.set_rotation(Quat::Euler({0, 90, 0}));
  t.set_position({0, 0, 0});
  t.Translate({0, 0, 2});
  ExpectNear(t.position(), {2, 0, 0});
  t.Translate({0, 0, 2}, Space::World);
  ExpectNear(t.position(), {2, 0, 2});
}

TEST(TransformTest, ParentingToADescendantIsRefusedAndFindWalksPaths) {
  Engine engine;
  SceneObject& a = engine.CreateObject("A");
  SceneObject& b = engine.CreateObject("B", &a);
  SceneObject& c = engine.CreateObject("C", &b);
  a.transform().SetParent(&c.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(a.transform().Find("B/C"), &c.transform());
  EXPECT_EQ(engine.Find("A/B/C"), &c);
  EXPECT_EQ(a.transform().Find("B/X"), nullptr);
}

TEST(QuatTest, LerpIsNormalisedAndTakesTheShortArc) {
  const Quat a = Quat::Euler({0, 10, 0});
  const Quat b = Quat::Euler({0, 350, 0});
  const Quat mid = Lerp(a, b, 0.5f);
  EXPECT_NEAR(Dot(mid, mid), 1.0f, 1e-5f);
  EXPECT_NEAR(Angle(mid, Quat::identity()), 0.0f, 1e-2f);
  EXPECT_NEAR(Angle(Lerp(a, b, 2.0f), b), 0.0f, 1e-2f) << "factor clamps to 1";
}

}  // namespace
}  // namespace hg
