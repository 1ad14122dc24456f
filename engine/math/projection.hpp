#pragma once
// A 4x4 matrix, column-major as GL wants it (m[column * 4 + row]): camera projections and the
// view and model matrices handed to shaders.
#include <array>
#include <cmath>

#include "engine/math/transform3d.hpp"

namespace eng {

struct Projection {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int col, int row) { return m[static_cast<size_t>(col * 4 + row)]; }
  float at(int col, int row) const { return m[static_cast<size_t>(col * 4 + row)]; }

  Projection operator*(const Projection& o) const {
    Projection r;
    for (int c = 0; c < 4; ++c) {
      for (int row = 0; row < 4; ++row) {
        float s = 0.0f;
        for (int k = 0; k < 4; ++k) s += at(k, row) * o.at(c, k);
        r.at(c, row) = s;
      }
    }
    return r;
  }
  // The point times the matrix, divided by w.
  Vec3 xform_point(Vec3 p) const {
    const float x = at(0, 0) * p.x + at(1, 0) * p.y + at(2, 0) * p.z + at(3, 0);
    const float y = at(0, 1) * p.x + at(1, 1) * p.y + at(2, 1) * p.z + at(3, 1);
    const float z = at(0, 2) * p.x + at(1, 2) * p.y + at(2, 2) * p.z + at(3, 2);
    const float w = at(0, 3) * p.x + at(1, 3) * p.y + at(2, 3) * p.z + at(3, 3);
    return w != 0.0f ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
  }

  static Projection from_transform(const Transform3D& t) {
    Projection p;
    const Vec3 cols[4] = {t.basis.x, t.basis.y, t.basis.z, t.origin};
    for (int c = 0; c < 4; ++c) {
      p.at(c, 0) = cols[c].x;
      p.at(c, 1) = cols[c].y;
      p.at(c, 2) = cols[c].z;
    }
    return p;
  }
  // Vertical field of view in degrees; depth maps near..far to -1..1.
  static Projection perspective(float fov_y_degrees, float aspect, float near, float far) {
    Projection p;
    const float f = 1.0f / std::tan(fov_y_degrees * 0.5f * 3.14159265f / 180.0f);
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    p.at(2, 2) = (far + near) / (near - far);
    p.at(2, 3) = -1.0f;
    p.at(3, 2) = 2.0f * far * near / (near - far);
    p.at(3, 3) = 0.0f;
    return p;
  }
  // An asymmetric frustum from the tangents of its four half-angles (what XR runtimes report).
  static Projection from_tangents(float left, float right, float down, float up, float near, float far) {
    Projection p;
    p.at(0, 0) = 2.0f / (right - left);
    p.at(1, 1) = 2.0f / (up - down);
    p.at(2, 0) = (right + left) / (right - left);
    p.at(2, 1) = (up + down) / (up - down);
    p.at(2, 2) = (far + near) / (near - far);
    p.at(2, 3) = -1.0f;
    p.at(3, 2) = 2.0f * far * near / (near - far);
    p.at(3, 3) = 0.0f;
    return p;
  }
  static Projection orthographic(float left, float right, float bottom, float top, float near, float far) {
    Projection p;
    p.at(0, 0) = 2.0f / (right - left);
    p.at(1, 1) = 2.0f / (top - bottom);
    p.at(2, 2) = -2.0f / (far - near);
    p.at(3, 0) = -(right + left) / (right - left);
    p.at(3, 1) = -(top + bottom) / (top - bottom);
    p.at(3, 2) = -(far + near) / (far - near);
    return p;
  }
};

}  // namespace eng
