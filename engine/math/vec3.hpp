/*
 * Supplies the vector arithmetic under Basis, Transform3D and the frustum planes, passing and
 * returning plain values. length rests on dot, and normalized on length.
 */
#pragma once
// A 3D point or direction (metres in the mixed-reality edition's room space).
#include <cmath>

namespace eng {

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // A zero divisor is not caught, so callers such as normalized test for it first.
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;

  constexpr float dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
  // The order matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping them flips the sign.
  // Parallel vectors give zero.
  constexpr Vec3 cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  float length() const { return std::sqrt(dot(*this)); }
  Vec3 normalized() const {
    float l = length();
    // A zero vector stays zero instead of turning into NaN.
    return l > 0.0f ? *this / l : Vec3{};
  }
  // The weight is not clamped, so values outside 0 to 1 extrapolate.
  constexpr Vec3 lerp(Vec3 to, float w) const {
    return {x + (to.x - x) * w, y + (to.y - y) * w, z + (to.z - z) * w};
  }
};

}  // namespace eng
