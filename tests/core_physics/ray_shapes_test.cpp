// The exact ray tests of boxes, spheres and capsules: a table of known entries, and agreement
// with Bullet's own convex cast (which they replace) on rays into randomly placed shapes.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/physics/ray_shapes.h"

namespace hg::physics_detail {
namespace {

enum class Kind { Box, Sphere, Capsule };

// The distance and normal are compared only when hit is true, so the missing cases carry 0 and {}
// as fillers.
struct EntryCase {
  const char* name;
  Kind kind;
  btVector3 size;  // box half extents; x = radius and y = half height otherwise
  btVector3 origin;
  btVector3 dir;
  bool hit;
  float distance;
  btVector3 normal;
};

// Maps a table row onto the matching ray test. The tests take the direction before the size, the
// reverse of this helper's order, and d must already have unit length because the helper does not
// normalize it. A sphere reads only size.x(), which is why its rows leave y and z at 0.
bool Enter(Kind kind, const btVector3& size, const btVector3& o, const btVector3& d, RayEntry& e) {
  switch (kind) {
    case Kind::Box:
      return RayEntersBox(o, d, size, e);
    case Kind::Sphere:
      return RayEntersSphere(o, d, size.x(), e);
    case Kind::Capsule:
      return RayEntersCapsule(o, d, size.x(), size.y(), e);
  }
  // Reached only for a value outside the three enumerators, which then counts as a miss.
  return false;
}

class RayEntryTest : public ::testing::TestWithParam<EntryCase> {};

// Directions in the table need not be unit length, as they are normalized here and distances come
// out in metres. BoxSlantThroughSide goes along (0.5, 0, 1) from x = -2, z = -3: at z = -0.5 it is
// still at x = -0.75, outside the box, and it meets the side x = -0.5 after 3 times the
// direction's length, sqrt(1.25) * 3 or about 3.35.
TEST_P(RayEntryTest, EntersWhereExpected) {
  const EntryCase& c = GetParam();
  RayEntry e;
  ASSERT_EQ(Enter(c.kind, c.size, c.origin, c.dir.normalized(), e), c.hit);
  // After an expected miss there is no entry to compare, so e is not read.
  if (!c.hit) return;
  EXPECT_NEAR(e.distance, c.distance, 1e-4f);
  EXPECT_NEAR(e.normal.x(), c.normal.x(), 1e-4f);
  EXPECT_NEAR(e.normal.y(), c.normal.y(), 1e-4f);
  EXPECT_NEAR(e.normal.z(), c.normal.z(), 1e-4f);
}

const btVector3 kUnitBox{0.5f, 0.5f, 0.5f};
const btVector3 kCapsule{0.5f, 0.5f, 0};  // radius 0.5, ends 0.5 above and below: 2 m tall
// The sine and cosine of 45 degrees, about 0.707. In SphereOffCentre a ray that far off the axis
// of a unit sphere meets it at z = -0.707, so 3 - 0.707 = 2.293 m from its origin, where the
// normal leans equally along x and -z.
const float kDiag = std::sqrt(2.0f) / 2;

// The rows fix the border cases too. A ray that starts inside a shape misses it, while one that
// starts exactly on a face enters at distance 0, and a box with no thickness can still be hit.
// CapsuleEndSphereFromTheSide passes 0.354 above the upper end's centre at y = 0.5, so it meets
// the round end 0.354 before the axis, 2.646 m away.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayEntryTest,
    ::testing::Values(
        EntryCase{"BoxFront", Kind::Box, kUnitBox, {0, 0, -3}, {0, 0, 1}, true, 2.5f, {0, 0, -1}},
        EntryCase{"BoxFromAbove",
                  Kind::Box,
                  kUnitBox,
                  {0.2f, 4, 0.1f},
                  {0, -1, 0},
                  true,
                  3.5f,
                  {0, 1, 0}},
        EntryCase{"BoxSlantThroughSide",
                  Kind::Box,
                  kUnitBox,
                  {-2, 0, -3},
                  {0.5f, 0, 1},
                  true,
                  std::sqrt(1.25f) * 3,
                  {-1, 0, 0}},
        EntryCase{"BoxCornerGrazed",
                  Kind::Box,
                  kUnitBox,
                  {0.49f, 0.49f, -3},
                  {0, 0, 1},
                  true,
                  2.5f,
                  {0, 0, -1}},
        EntryCase{"BoxEdgeExactlyMet",
                  Kind::Box,
                  kUnitBox,
                  {0.5f, 0, -3},
                  {0, 0, 1},
                  true,
                  2.5f,
                  {0, 0, -1}},
        EntryCase{"BoxBesideParallel", Kind::Box, kUnitBox, {0.6f, 0, -3}, {0, 0, 1}, false, 0, {}},
        EntryCase{"BoxInside", Kind::Box, kUnitBox, {0.1f, 0.2f, 0}, {0, 0, 1}, false, 0, {}},
        EntryCase{"BoxBehind", Kind::Box, kUnitBox, {0, 0, 3}, {0, 0, 1}, false, 0, {}},
        EntryCase{
            "BoxOnItsFace", Kind::Box, kUnitBox, {0, 0, -0.5f}, {0, 0, 1}, true, 0, {0, 0, -1}},
        EntryCase{"FlatBox", Kind::Box, {1, 0, 1}, {0, 2, 0}, {0, -1, 0}, true, 2, {0, 1, 0}},
        EntryCase{
            "Sphere", Kind::Sphere, {0.5f, 0, 0}, {0, 0, -3}, {0, 0, 1}, true, 2.5f, {0, 0, -1}},
        EntryCase{"SphereOffCentre",
                  Kind::Sphere,
                  {1, 0, 0},
                  {kDiag, 0, -3},
                  {0, 0, 1},
                  true,
                  3 - kDiag,
                  {kDiag, 0, -kDiag}},
        EntryCase{
            "SphereMissed", Kind::Sphere, {0.5f, 0, 0}, {0.6f, 0, -3}, {0, 0, 1}, false, 0, {}},
        EntryCase{
            "SphereInside", Kind::Sphere, {0.5f, 0, 0}, {0.1f, 0, 0}, {1, 0, 0}, false, 0, {}},
        EntryCase{"SphereBehind", Kind::Sphere, {0.5f, 0, 0}, {0, 0, 3}, {0, 0, 1}, false, 0, {}},
        EntryCase{"CapsuleSide",
                  Kind::Capsule,
                  kCapsule,
                  {0, 0.3f, -3},
                  {0, 0, 1},
                  true,
                  2.5f,
                  {0, 0, -1}},
        EntryCase{"CapsuleTop", Kind::Capsule, kCapsule, {0, 5, 0}, {0, -1, 0}, true, 4, {0, 1, 0}},
        EntryCase{
            "CapsuleBottom", Kind::Capsule, kCapsule, {0, -5, 0}, {0, 1, 0}, true, 4, {0, -1, 0}},
        EntryCase{"CapsuleEndSphereFromTheSide",
                  Kind::Capsule,
                  kCapsule,
                  {0, 0.5f + 0.5f * kDiag, -3},
                  {0, 0, 1},
                  true,
                  3 - 0.5f * kDiag,
                  {0, kDiag, -kDiag}},
        EntryCase{
            "CapsuleAboveTheTop", Kind::Capsule, kCapsule, {0, 1.1f, -3}, {0, 0, 1}, false, 0, {}},
        EntryCase{"CapsuleBesideParallelToItsAxis",
                  Kind::Capsule,
                  kCapsule,
                  {0.6f, 5, 0},
                  {0, -1, 0},
                  false,
                  0,
                  {}},
        EntryCase{
            "CapsuleInsideItsEnd", Kind::Capsule, kCapsule, {0, 0.8f, 0}, {0, 0, 1}, false, 0, {}},
        EntryCase{"CapsuleInsideItsMiddle",
                  Kind::Capsule,
                  kCapsule,
                  {0.2f, 0, 0},
                  {1, 0, 0},
                  false,
                  0,
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RayEntersShapeTest, WorksInTheShapesPoseAndAnswersInWorldSpace) {
  // Half extents that differ on each axis make a wrong or ignored rotation show up in the
  // distance: unturned, the box would be met at 5 - 1 = 4 m instead of 5 - 0.25 = 4.75 m.
  btBoxShape box(btVector3(1, 0.5f, 0.25f));
  // Turned 90 degrees about y: the box's thin z side now faces along x.
  const btTransform pose(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI), btVector3(5, 0, 0));
  RayEntry e;
  ASSERT_TRUE(HasExactRayTest(box));
  ASSERT_TRUE(RayEntersShape(box, pose, btVector3(0, 0, 0), btVector3(1, 0, 0), e));
  EXPECT_NEAR(e.distance, 4.75f, 1e-4f);
  // In the box's own frame the normal points along -z. One returned without being turned back to
  // world space would fail both checks.
  EXPECT_NEAR(e.normal.x(), -1, 1e-4f);
  EXPECT_NEAR(e.normal.z(), 0, 1e-4f);
  // Bullet gives this shape the same shape type as the y-axis capsule, so the type alone cannot
  // tell them apart; the axis has to be looked at as well.
  btCapsuleShapeX sideways(0.5f, 1);
  EXPECT_FALSE(HasExactRayTest(sideways)) << "only the y-axis capsule has a closed form here";
}

// A small deterministic generator, so a failure repeats.
struct Lcg {
  uint32_t state = 2024;
  float Next() {
    // Unsigned arithmetic wraps modulo 2^32, which is well defined, so the sequence does not
    // depend on overflow behaviour.
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and is never rounded up to
    // 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
  // Braces evaluate their elements from left to right, so x, y and z take their numbers in that
  // order.
  btVector3 Vector(float lo, float hi) { return {Range(lo, hi), Range(lo, hi), Range(lo, hi)}; }
};

// Rays from outside at a point deep inside each shape: both tests must hit, at the same place
// up to Bullet's tolerance (its convex cast rounds box edges by the collision margin).
TEST(RayEntersShapeTest, AgreesWithBulletsConvexCast) {
  Lcg rng;
  int compared = 0;
  for (int i = 0; i < 600; ++i) {
    std::unique_ptr<btConvexShape> shape;
    btVector3 inner;  // a point well inside, in the shape's frame
    // The shapes take turns, giving 200 boxes, 200 spheres and 200 capsules.
    switch (i % 3) {
      case 0: {
        const btVector3 half = rng.Vector(0.2f, 2);
        shape = std::make_unique<btBoxShape>(half);
        // Staying within 80% of each half extent keeps the aim off the faces and edges, where the
        // two tests could disagree about a graze.
        inner = btVector3(rng.Range(-0.8f, 0.8f) * half.x(), rng.Range(-0.8f, 0.8f) * half.y(),
                          rng.Range(-0.8f, 0.8f) * half.z());
        break;
      }
      case 1: {
        const float r = rng.Range(0.2f, 2);
        shape = std::make_unique<btSphereShape>(r);
        // With all three components at 0.45 r the point is 0.45 * sqrt(3) = 0.78 r from the
        // centre, still inside.
        inner = rng.Vector(-0.45f, 0.45f) * r;
        break;
      }
      default: {
        const float r = rng.Range(0.2f, 1);
        const float half_height = rng.Range(0, 1.5f);
        // Bullet takes the full distance between the end centres, hence the doubling. A half
        // height near 0 makes the capsule almost a sphere.
        shape = std::make_unique<btCapsuleShape>(r, 2 * half_height);
        // The point lies beside the axis segment, at most 0.71 r away from it, so it is inside
        // even at the ends.
        inner = btVector3(rng.Range(-0.5f, 0.5f) * r, rng.Range(-1, 1) * half_height,
                          rng.Range(-0.5f, 0.5f) * r);
        break;
      }
    }
    const btQuaternion turn(rng.Vector(-1, 1).normalized(), rng.Range(0, SIMD_2_PI));
    const btTransform pose(turn, rng.Vector(-10, 10));
    const btVector3 target = pose * inner;
    const btVector3 from = target + rng.Vector(-1, 1).normalized() * rng.Range(5, 30);
    // Bullet casts a segment, not an endless ray, so the end goes as far past the target as the
    // start is before it. The entry then falls well within the segment.
    const btVector3 to = from + (target - from) * 2;

    // The object only borrows the shape, which is declared earlier and so outlives it.
    btCollisionObject object;
    object.setCollisionShape(shape.get());
    object.setWorldTransform(pose);
    btCollisionWorld::ClosestRayResultCallback bullet(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &object,
                                    shape.get(), pose, bullet);
    RayEntry exact;
    const bool ours = RayEntersShape(*shape, pose, from, (to - from).normalized(), exact);
    ASSERT_TRUE(ours) << "case " << i;
    ASSERT_TRUE(bullet.hasHit()) << "case " << i;
    // Bullet reports a fraction of the segment and the exact test a length along a unit direction;
    // scaling by the segment's length makes them comparable. A fraction of 0.45 on a 20 m segment
    // is 9 m.
    const float bullet_distance = bullet.m_closestHitFraction * (to - from).length();
    EXPECT_NEAR(exact.distance, bullet_distance, 0.05f) << "case " << i;
    ++compared;
  }
  // Fails if an edit to the loop makes it skip shapes, which the checks inside it would not
  // notice.
  EXPECT_EQ(compared, 600);
}

}  // namespace
}  // namespace hg::physics_detail
