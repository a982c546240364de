/*
 * Builds the renderer's model, view and projection matrices and applies them to points, directions
 * and normals. Points are column vectors, so in projection * view * model the model matrix acts
 * first. The view and projection builders start from Mat4's default identity and set only the
 * entries that differ, so they depend on that default.
 */
#include "app/desktop/mat4.h"

#include <cmath>

namespace hg {

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, c);
      r.at(row, c) = s;
    }
  }
  return r;
}

Mat4 Mat4::TRS(Vec3 p, Quat q, Vec3 s) {
  // Columns are the rotated, scaled basis vectors.
  const Vec3 x = q * Vec3{s.x, 0, 0};
  const Vec3 y = q * Vec3{0, s.y, 0};
  const Vec3 z = q * Vec3{0, 0, s.z};
  Mat4 r;
  r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z, r.m[3] = 0;
  r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z, r.m[7] = 0;
  r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z, r.m[11] = 0;
  r.m[12] = p.x, r.m[13] = p.y, r.m[14] = p.z, r.m[15] = 1;
  return r;
}

Mat4 Mat4::View(Vec3 p, Quat q) {
  // Rows of the inverse rotation are the camera's axes; the translation is -R^T p.
  const Vec3 right = q * Vec3::right();
  const Vec3 up = q * Vec3::up();
  const Vec3 fwd = q * Vec3::forward();
  Mat4 r;
  // The last row stays 0, 0, 0, 1 from the identity. An unrotated camera at z = -10 gets 10 as its
  // z offset, which puts the world origin 10 units ahead of it.
  r.at(0, 0) = right.x, r.at(0, 1) = right.y, r.at(0, 2) = right.z, r.at(0, 3) = -Dot(right, p);
  r.at(1, 0) = up.x, r.at(1, 1) = up.y, r.at(1, 2) = up.z, r.at(1, 3) = -Dot(up, p);
  r.at(2, 0) = fwd.x, r.at(2, 1) = fwd.y, r.at(2, 2) = fwd.z, r.at(2, 3) = -Dot(fwd, p);
  return r;
}

Mat4 Mat4::Perspective(float fov_y_degrees, float aspect, float n, float f) {
  // Dividing by 360 rather than 180 halves the angle while turning it into radians: 90 degrees
  // gives tan(45 degrees), so t = 1.
  const float t = 1.0f / std::tan(fov_y_degrees * 3.14159265f / 360.0f);
  Mat4 r;
  r.at(0, 0) = t / (aspect > 0 ? aspect : 1);
  r.at(1, 1) = t;
  // These two entries give the depth range after the division by w. With n = 1 and f = 3 they are
  // 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1. n and f must differ.
  r.at(2, 2) = (f + n) / (f - n);
  r.at(2, 3) = -2 * f * n / (f - n);
  // Copies view-space z into w for the perspective division; the identity's 1 in the corner must
  // then be cleared, or w would be z + 1.
  r.at(3, 2) = 1;
  r.at(3, 3) = 0;
  return r;
}

// Each axis is scaled to a length of 2 and then centred: l = 0 and r = 4 give scale 0.5 and offset
// -1, so x = 4 lands on 1. Opposite limits must differ, or the division is by zero.
Mat4 Mat4::OrthoBox(float l, float r, float b, float t, float n, float f) {
  Mat4 m;
  m.at(0, 0) = 2 / (r - l);
  m.at(1, 1) = 2 / (t - b);
  m.at(2, 2) = 2 / (f - n);
  m.at(0, 3) = -(r + l) / (r - l);
  m.at(1, 3) = -(t + b) / (t - b);
  m.at(2, 3) = -(f + n) / (f - n);
  return m;
}

Mat4 Mat4::Ortho(float w, float h) {
  Mat4 r;
  r.at(0, 0) = 2 / w;
  r.at(1, 1) = 2 / h;
  r.at(2, 2) = -1;
  r.at(0, 3) = -1;
  r.at(1, 3) = -1;
  return r;
}

// Ignores the bottom row and does no division by w, so it suits model and view matrices; for a
// perspective matrix use Project, which keeps w.
Vec3 Mat4::TransformPoint(Vec3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vec3 Mat4::TransformVector(Vec3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Vec4 Project(const Mat4& m, Vec3 p) {
  return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3),
          m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3),
          m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3),
          m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3)};
}

void NormalMatrix(const Mat4& model, float out[9]) {
  const float a = model.at(0, 0), b = model.at(0, 1), c = model.at(0, 2);
  const float d = model.at(1, 0), e = model.at(1, 1), f = model.at(1, 2);
  const float g = model.at(2, 0), h = model.at(2, 1), i = model.at(2, 2);
  // Cofactors of the first row, used both for the determinant and as the first row of the result.
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  // A degenerate scale (0 on an axis) has no inverse: keep the rotation part as it is.
  const float inv = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
  if (inv == 0.0f) {
    for (int col = 0; col < 3; ++col) {
      for (int row = 0; row < 3; ++row) out[col * 3 + row] = model.at(row, col);
    }
    return;
  }
  // Inverse-transpose = cofactor matrix / det.
  const float cof[3][3] = {{A, B, C},
                           {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                           {b * f - c * e, -(a * f - c * d), a * e - b * d}};
  // Scale (2, 1, 1) gives det 2 and a first entry of 1 * 0.5 = 0.5, while the other two diagonal
  // entries stay 1. Normals multiplied by this are therefore not unit length in general.
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) out[col * 3 + row] = cof[row][col] * inv;
  }
}

}  // namespace hg
