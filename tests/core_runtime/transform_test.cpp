/*
 * Checks Transform: poses under a parent, rotation and movement, path lookup, and the revision
 * numbers that tell whether a pose may have changed. The revision cases form a table; one test
 * body builds the same chain of G, P and C plus an unrelated Other, applies the case, and compares
 * the child's revision() and chainRevision() with the values read before. A last test covers
 * quaternion interpolation.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/scene/engine.h"

namespace hg {
namespace {

// Compares each component with an absolute tolerance, since rotations and parent changes leave
// small float errors.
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

  // True keeps the world pose: as a root the child stays at (11, 0, 0), and going back under the
  // parent must give the old local offset (0, 0, 1) again.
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
  // The tolerance is ten times the default because the angles pass through a quaternion and back.
  ExpectNear(t.euler(), {30, 45, 0}, 1e-3f);

  t.set_position({0, 0, 0});
  t.LookAt({0, 0, -5});
  ExpectNear(t.forward(), {0, 0, -1});

  t.set_rotation(Quat::identity());
  t.set_position({1, 0, 0});
  // A positive turn about up takes +z to +x and so +x to -z, which moves (1, 0, 0) to (0, 0, -1).
  t.RotateAround({0, 0, 0}, Vec3::up(), 90);
  ExpectNear(t.position(), {0, 0, -1});

  t.set_rotation(Quat::Euler({0, 90, 0}));
  t.set_position({0, 0, 0});
  // Without a space argument the move follows the object's own axes: under a 90° yaw, 2 along
  // local z becomes 2 along world x.
  t.Translate({0, 0, 2});
  ExpectNear(t.position(), {2, 0, 0});
  // In world space the same vector is added as it stands: (2, 0, 0) becomes (2, 0, 2).
  t.Translate({0, 0, 2}, Space::World);
  ExpectNear(t.position(), {2, 0, 2});
}

TEST(TransformTest, ParentingToADescendantIsRefusedAndFindWalksPaths) {
  Engine engine;
  SceneObject& a = engine.CreateObject("A");
  SceneObject& b = engine.CreateObject("B", &a);
  SceneObject& c = engine.CreateObject("C", &b);
  // C lies below A through B, so this would close a loop; the call must leave A a root.
  a.transform().SetParent(&c.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  // A path searched from a transform starts at its children, while the engine's path starts at a
  // root object.
  EXPECT_EQ(a.transform().Find("B/C"), &c.transform());
  EXPECT_EQ(engine.Find("A/B/C"), &c);
  EXPECT_EQ(a.transform().Find("B/X"), nullptr);
}

// Each case does one thing to a child C under P under G (all created, then written, in that
// order) and says whether C's own revision and C's chain revision change.
struct RevisionCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*act)(Transform& g, Transform& p, Transform& c, Transform& other);
  bool own_changes;
  bool chain_changes;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const RevisionCase& c, std::ostream* os) {
  *os << c.name;
}

class TransformRevisionTest : public ::testing::TestWithParam<RevisionCase> {};

TEST_P(TransformRevisionTest, WritesAndReparentingChangeTheRevision) {
  const RevisionCase& c = GetParam();
  Engine engine;
  // Other is the oldest: re-parenting onto it must still read as a change.
  SceneObject& other = engine.CreateObject("Other");
  SceneObject& g = engine.CreateObject("G");
  SceneObject& p = engine.CreateObject("P", &g);
  SceneObject& child = engine.CreateObject("C", &p);
  // Written from the root down, so the child's write is the latest in the chain and both of its
  // revisions start equal.
  g.transform().set_position({1, 2, 3});
  p.transform().set_localPosition({0, 1, 0});
  child.transform().set_localPosition({0, 0, 1});
  const uint64_t own = child.transform().revision();
  const uint64_t chain = child.transform().chainRevision();
  EXPECT_NE(own, 0u);
  EXPECT_EQ(chain, own) << "the last write of the chain was the child's";

  c.act(g.transform(), p.transform(), child.transform(), other.transform());
  EXPECT_EQ(child.transform().revision() != own, c.own_changes);
  EXPECT_EQ(child.transform().chainRevision() != chain, c.chain_changes);
}

// A write to C changes both numbers, while a write to an ancestor changes only the chain's,
// because C's local values stay as they were. A new parent counts as a change of C itself even
// when its local values are kept. The last four cases must change neither number.
const RevisionCase kRevisionCases[] = {
    {"LocalPosition",
     [](Transform&, Transform&, Transform& c, Transform&) {
       c.set_localPosition({0, 0, 2});
     },
     true, true},
    {"LocalRotation",
     [](Transform&, Transform&, Transform& c, Transform&) {
       c.set_localRotation(Quat::Euler({0, 30, 0}));
     },
     true, true},
    {"LocalScale",
     [](Transform&, Transform&, Transform& c, Transform&) {
       c.set_localScale({2, 2, 2});
     },
     true, true},
    {"WorldPosition",
     [](Transform&, Transform&, Transform& c, Transform&) {
       // C stands at (1, 3, 4) in the world, the sum of the three offsets, so this is a real move.
       c.set_position({5, 5, 5});
     },
     true, true},
    {"RotateInOwnAxes",
     [](Transform&, Transform&, Transform& c, Transform&) {
       c.Rotate({0, 10, 0});
     },
     true, true},
    {"TranslateInWorldAxes",
     [](Transform&, Transform&, Transform& c, Transform&) {
       c.Translate({1, 0, 0}, Space::World);
     },
     true, true},
    {"ParentWrite",
     [](Transform&, Transform& p, Transform&, Transform&) {
       p.set_localRotation(Quat::Euler({0, 90, 0}));
     },
     false, true},
    {"GrandparentWrite",
     [](Transform& g, Transform&, Transform&, Transform&) {
       g.set_localScale({1, 3, 1});
     },
     false, true},
    {"ReparentKeepingLocalValues",
     [](Transform&, Transform&, Transform& c, Transform& other) { c.SetParent(&other, false); },
     true, true},
    {"ReparentKeepingWorldPose",
     [](Transform&, Transform&, Transform& c, Transform& other) { c.SetParent(&other, true); },
     true, true},
    {"BecomeRoot",
     [](Transform&, Transform&, Transform& c, Transform&) { c.SetParent(nullptr, false); }, true,
     true},
    {"SameParentAgain",
     [](Transform&, Transform& p, Transform& c, Transform&) { c.SetParent(&p, false); }, false,
     false},
    {"RefusedCycle",
     [](Transform& g, Transform&, Transform& c, Transform&) { g.SetParent(&c, false); }, false,
     false},
    {"SameValueAgain",
     [](Transform&, Transform&, Transform& c, Transform&) {
       // Repeats the position the test wrote; the scale below was never written, so that line
       // relies on a default of one.
       c.set_localPosition({0, 0, 1});
       c.set_localScale(Vec3::one());
     },
     false, false},
    {"SiblingWrite",
     [](Transform&, Transform&, Transform&, Transform& other) {
       // Other is a root outside the chain, so moving it cannot move C.
       other.set_localPosition({9, 9, 9});
     },
     false, false},
};

// The case name becomes part of the test name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ops, TransformRevisionTest, ::testing::ValuesIn(kRevisionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuatTest, LerpIsNormalisedAndTakesTheShortArc) {
  const Quat a = Quat::Euler({0, 10, 0});
  const Quat b = Quat::Euler({0, 350, 0});
  // Yaws of 10° and 350° lie 20° apart through 0 and 340° the other way, so the short arc has its
  // middle at 0° and the long one at 180°.
  const Quat mid = Lerp(a, b, 0.5f);
  // A plain average of two different unit quaternions is shorter than 1, so the result has to be
  // rescaled.
  EXPECT_NEAR(Dot(mid, mid), 1.0f, 1e-5f);
  EXPECT_NEAR(Angle(mid, Quat::identity()), 0.0f, 1e-2f);
  EXPECT_NEAR(Angle(Lerp(a, b, 2.0f), b), 0.0f, 1e-2f) << "factor clamps to 1";
}

}  // namespace
}  // namespace hg
