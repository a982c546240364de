#pragma once
// A 4x4 float matrix for the renderer, column-major as OpenGL reads it.

#include "core/math/vec.h"

namespace hg {

/// m[column * 4 + row]. The world is left-handed (x right, y up, z forward), so view space looks
/// down +z and the projection maps z = near..far to -1..1.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 Identity() { return {}; }
  /// Translation, then rotation, then scale applied to a point (as a transform places a mesh).
  static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
  /// The inverse of a camera's pose (position and rotation, no scale).
  static Mat4 View(Vec3 position, Quat rotation);
  /// Vertical field of view in degrees; aspect = width / height.
  static Mat4 Perspective(float fov_y_degrees, float aspect, float near_plane, float far_plane);
  /// Screen-pixel orthographic projection with the origin at the lower left.
  static Mat4 Ortho(float width, float height);
  /// Orthographic view volume: x in left..right and y in bottom..top map to -1..1, view-space
  /// z = near..far (looking down +z) to -1..1.
  static Mat4 OrthoBox(float left, float right, float bottom, float top, float near_plane,
                       float far_plane);

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Vec3 TransformPoint(Vec3 p) const;
  /// Applies the upper 3x3 only.
  Vec3 TransformVector(Vec3 v) const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);

/// Clip-space position (x, y, z, w) of a world point, for tests and culling.
struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
};
Vec4 Project(const Mat4& m, Vec3 p);

/// Inverse-transpose of the upper 3x3 of `model`, as 9 floats column-major (normals under
/// non-uniform scale).
void NormalMatrix(const Mat4& model, float out[9]);

}  // namespace hg
