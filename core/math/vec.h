#pragma once
// Plain value types of the game: two and three floats, a rotation quaternion, a colour.

#include <cmath>

namespace hg {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec3&) const = default;

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
  return v * s;
}
inline float Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 v) {
  return std::sqrt(Dot(v, v));
}
inline float Distance(Vec3 a, Vec3 b) {
  return Length(a - b);
}
/// Unit vector along v; the zero vector stays zero.
Vec3 Normalized(Vec3 v);
inline Vec3 Scale(Vec3 a, Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

/// Clamps to 0..1.
inline float Saturate(float t) {
  return t < 0 ? 0 : (t > 1 ? 1 : t);
}
inline float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
/// Linear interpolation with the factor clamped to 0..1.
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Saturate(t);
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * Saturate(t);
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * Saturate(t);
}
/// Moves `current` towards `target` by at most `max_delta`.
Vec3 MoveTowards(Vec3 current, Vec3 target, float max_delta);

/// A rotation (x, y, z, w). Euler angles are in degrees, applied in the order z, x, y
/// (roll, then pitch, then yaw), the usual order for a y-up, left-handed, z-forward world.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quat&) const = default;

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  static Quat Euler(Vec3 degrees);
  static Quat AngleAxis(float degrees, Vec3 axis);
  /// Rotation whose forward (z) axis points along `forward` with `up` as the up hint.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::up());
  /// Euler angles in degrees, each in 0..360.
  Vec3 euler() const;
  Quat Inverse() const { return {-x, -y, -z, w}; }
};

Quat operator*(Quat a, Quat b);
Vec3 operator*(Quat q, Vec3 v);
float Dot(Quat a, Quat b);
Quat Normalized(Quat q);
/// Normalised linear interpolation along the shorter arc, factor clamped to 0..1.
Quat Lerp(Quat a, Quat b, float t);
/// Spherical interpolation along the shorter arc, factor clamped to 0..1.
Quat Slerp(Quat a, Quat b, float t);
/// Angle in degrees between two rotations.
float Angle(Quat a, Quat b);
/// True when all four components are zero (no usable rotation).
inline bool IsZero(Quat q) {
  return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0;
}

/// A colour, four floats in 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Rgba() = default;
  constexpr Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Rgba&) const = default;
  static constexpr Rgba white() { return {1, 1, 1, 1}; }
  static constexpr Rgba black() { return {0, 0, 0, 1}; }
  static constexpr Rgba clear() { return {0, 0, 0, 0}; }
  static constexpr Rgba red() { return {1, 0, 0, 1}; }
  static constexpr Rgba green() { return {0, 1, 0, 1}; }
};

inline Rgba Lerp(Rgba a, Rgba b, float t) {
  t = Saturate(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace hg
