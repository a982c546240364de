/*
 * Vector and quaternion arithmetic behind the value types, with angles taken and returned in
 * degrees and turned into radians inside. Quaternion products apply the right-hand factor first,
 * which is what lets Euler() chain its three axis rotations and euler() undo them. Results that
 * could drift or lose their length go through Normalized, which has a fixed answer for inputs too
 * short to have a direction.
 */
#include "core/math/vec.h"

#include <algorithm>

namespace hg {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// Brings an angle of either sign into 0 up to but not including 360: -90 becomes 270, 725 becomes
// 5.
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // fmod may return 360 after rounding for tiny negatives.
  return r >= 360.0f ? 0.0f : r;
}
}  // namespace

Vec3 Normalized(Vec3 v) {
  const float len = Length(v);
  return len > 1e-6f ? v / len : Vec3::zero();
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float max_delta) {
  const Vec3 d = target - current;
  const float dist = Length(d);
  // Returning the target itself avoids overshoot and rounding residue. The zero test matters for a
  // negative max_delta, where the division below would be 0 / 0.
  if (dist <= max_delta || dist == 0.0f) return target;
  return current + d / dist * max_delta;
}

Quat operator*(Quat a, Quat b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates without building a matrix. The shortcut holds for unit quaternions; another length would
// distort the result.
Vec3 operator*(Quat q, Vec3 v) {
  const Vec3 u{q.x, q.y, q.z};
  const Vec3 t = Cross(u, v) * 2.0f;
  return v + t * q.w + Cross(u, t);
}

float Dot(Quat a, Quat b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quat Normalized(Quat q) {
  const float len = std::sqrt(Dot(q, q));
  if (len < 1e-12f) return Quat::identity();
  return {q.x / len, q.y / len, q.z / len, q.w / len};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  const Vec3 n = Normalized(axis);
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
  // Roll about z first, then pitch about x, then yaw about y.
  return AngleAxis(d.y, Vec3::up()) * AngleAxis(d.x, Vec3::right()) *
         AngleAxis(d.z, Vec3::forward());
}

Vec3 Quat::euler() const {
  const Quat q = Normalized(*this);
  // Inverse of Euler() above (y * x * z order).
  const float sinx = 2.0f * (q.w * q.x - q.y * q.z);
  float x;
  float y;
  float z;
  // Looking almost straight up or down (within about 0.26 degrees), yaw and roll turn about the
  // same axis, so yaw takes the whole turn and roll is zero. The branch also keeps asin below away
  // from arguments that rounding pushed past 1.
  if (std::fabs(sinx) >= 0.99999f) {
    x = std::copysign(90.0f, sinx);
    y = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) *
        kRadToDeg;
    z = 0;
  } else {
    x = std::asin(sinx) * kRadToDeg;
    y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) *
        kRadToDeg;
    z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) *
        kRadToDeg;
  }
  return {Wrap360(x), Wrap360(y), Wrap360(z)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = Normalized(forward);
  if (Length(f) == 0.0f) return identity();
  Vec3 r = Cross(up, f);
  // Forward parallel to the up hint: pick any perpendicular right axis.
  if (Length(r) < 1e-6f) r = Cross(Vec3::forward(), f);
  // Reached when both crosses vanish, for example forward and up hint both along z.
  if (Length(r) < 1e-6f) r = Vec3::right();
  r = Normalized(r);
  const Vec3 u = Cross(f, r);
  // Rotation matrix columns r, u, f to quaternion.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times a component known to be large, which avoids dividing by
  // nearly zero. A 180 degree yaw has diagonal -1, 1, -1 and trace -1, so the m11 branch runs: s =
  // 4 and y = 1.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Normalized(q);
}

Quat Lerp(Quat a, Quat b, float t) {
  t = Saturate(t);
  // q and -q are the same rotation; flipping b when the dot product is negative takes the shorter
  // arc.
  const float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
  const Quat r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
               a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t};
  return Normalized(r);
}

Quat Slerp(Quat a, Quat b, float t) {
  t = Saturate(t);
  float cos_theta = Dot(a, b);
  if (cos_theta < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cos_theta = -cos_theta;
  }
  // Nearly equal rotations make sin(theta) tiny, and the weights below divide by it.
  if (cos_theta > 0.9995f) return Lerp(a, b, t);
  const float theta = std::acos(std::min(cos_theta, 1.0f));
  const float s = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return Normalized(
      {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

float Angle(Quat a, Quat b) {
  // The absolute value treats q and -q as equal, and the cap keeps acos from returning NaN.
  // Identity against a 90 degree yaw gives a dot of 0.7071, acos 45 degrees, doubled to 90.
  const float d = std::min(std::fabs(Dot(Normalized(a), Normalized(b))), 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

}  // namespace hg
