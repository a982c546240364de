#include "core/physics/ray_shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hg::physics_detail {

namespace {

constexpr btScalar kParallel = 1e-12f;

// The smaller root of |o + t d - c|^2 = r^2 for a unit d, when the origin is outside the sphere.
bool EnterSphereAt(const btVector3& origin, const btVector3& dir, const btVector3& centre,
                   btScalar radius, RayEntry& entry) {
  const btVector3 m = origin - centre;
  const btScalar c = m.length2() - radius * radius;
  if (c < 0) return false;  // inside
  const btScalar b = m.dot(dir);
  if (b > 0) return false;  // outside and pointing away
  const btScalar disc = b * b - c;
  if (disc < 0) return false;
  entry.distance = std::max(btScalar(0), -b - std::sqrt(disc));
  const btVector3 n = m + dir * entry.distance;
  const btScalar len = n.length();
  entry.normal = len > 0 ? n / len : -dir;
  return true;
}

}  // namespace

bool RayEntersBox(const btVector3& origin, const btVector3& dir, const btVector3& half_extents,
                  RayEntry& entry) {
  btScalar enter = -std::numeric_limits<btScalar>::infinity();
  btScalar leave = std::numeric_limits<btScalar>::infinity();
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    const btScalar h = half_extents[i];
    if (std::fabs(dir[i]) < kParallel) {
      if (origin[i] < -h || origin[i] > h) return false;  // beside the slab, never in it
      continue;
    }
    const btScalar inv = 1 / dir[i];
    btScalar t0 = (-h - origin[i]) * inv;
    btScalar t1 = (h - origin[i]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      axis = i;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  // No axis crossed (a zero direction) or the entry lies behind: inside, or missed.
  if (axis < 0 || enter < 0) return false;
  entry.distance = enter;
  entry.normal = btVector3(0, 0, 0);
  entry.normal[axis] = dir[axis] > 0 ? -1 : 1;
  return true;
}

bool RayEntersSphere(const btVector3& origin, const btVector3& dir, btScalar radius,
                     RayEntry& entry) {
  return EnterSphereAt(origin, dir, btVector3(0, 0, 0), radius, entry);
}

bool RayEntersCapsule(const btVector3& origin, const btVector3& dir, btScalar radius,
                      btScalar half_height, RayEntry& entry) {
  // Inside: nearer to the axis segment than the radius.
  const btScalar along = std::clamp(origin.y(), -half_height, half_height);
  if ((origin - btVector3(0, along, 0)).length2() < radius * radius) return false;
  bool found = false;
  // The side: the infinite cylinder's entry, kept where it lies between the end spheres.
  const btScalar a = dir.x() * dir.x() + dir.z() * dir.z();
  const btScalar c = origin.x() * origin.x() + origin.z() * origin.z() - radius * radius;
  if (a > kParallel && c >= 0) {
    const btScalar b = origin.x() * dir.x() + origin.z() * dir.z();
    const btScalar disc = b * b - a * c;
    if (b <= 0 && disc >= 0) {
      const btScalar t = (-b - std::sqrt(disc)) / a;
      const btScalar y = origin.y() + dir.y() * t;
      if (std::fabs(y) <= half_height) {
        entry.distance = t;
        const btVector3 p = origin + dir * t;
        entry.normal = btVector3(p.x(), 0, p.z()) / radius;
        found = true;
      }
    }
  }
  // The ends: the nearer entry into either sphere (an origin outside the capsule is outside both).
  for (const btScalar end : {-half_height, half_height}) {
    RayEntry cap;
    if (EnterSphereAt(origin, dir, btVector3(0, end, 0), radius, cap) &&
        (!found || cap.distance < entry.distance)) {
      entry = cap;
      found = true;
    }
  }
  return found;
}

bool HasExactRayTest(const btCollisionShape& shape) {
  if (shape.getLocalScaling() != btVector3(1, 1, 1)) return false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
    case SPHERE_SHAPE_PROXYTYPE:
      return true;
    case CAPSULE_SHAPE_PROXYTYPE:
      return static_cast<const btCapsuleShape&>(shape).getUpAxis() == 1;
    default:
      return false;
  }
}

bool RayEntersShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                    const btVector3& dir, RayEntry& entry) {
  const btMatrix3x3& basis = pose.getBasis();
  // Into the shape's frame: the inverse of a rotation is its transpose.
  const btVector3 o = pose.invXform(origin);
  const btVector3 d = dir * basis;  // row vector times basis: the transpose applied
  bool hit = false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      hit = RayEntersBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(),
                         entry);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      hit = RayEntersSphere(o, d, static_cast<const btSphereShape&>(shape).getRadius(), entry);
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      hit = RayEntersCapsule(o, d, capsule.getRadius(), capsule.getHalfHeight(), entry);
      break;
    }
    default:
      return false;
  }
  if (hit) entry.normal = basis * entry.normal;
  return hit;
}

}  // namespace hg::physics_detail
