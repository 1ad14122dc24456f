/*
 * Supplies the vector arithmetic that Rect2 and Transform2D are built from, passing and returning
 * plain values. Because y grows downward, positive angles turn clockwise on screen, and the signs
 * of cross, angle and rotated all follow from that.
 */
#pragma once
// A 2D point or direction in design-stage units (y grows downward).
#include <cmath>

namespace eng {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  // Multiplies component by component, as a scale does; dot gives the scalar product.
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  // Zero divisors are not caught here or in the scalar form, so a zero gives infinity or NaN.
  constexpr Vec2 operator/(Vec2 o) const { return {x / o.x, y / o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr Vec2& operator/=(float s) { x /= s; y /= s; return *this; }
  // Compares exactly; use is_equal_approx for computed values.
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float length_squared() const { return x * x + y * y; }
  Vec2 normalized() const {
    float l = length();
    // A zero vector stays zero, so callers get no NaN but cannot count on length 1.
    return l > 0.0f ? Vec2{x / l, y / l} : Vec2{};
  }
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  // Positive when o lies clockwise from this vector on screen: (1, 0) with (0, 1) gives 1.
  constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
  float distance_to(Vec2 o) const { return (o - *this).length(); }
  // Skips the square root; compare it with a squared radius.
  constexpr float distance_squared_to(Vec2 o) const { return (o - *this).length_squared(); }
  float angle() const { return std::atan2(y, x); }
  float angle_to_point(Vec2 to) const { return (to - *this).angle(); }
  Vec2 rotated(float radians) const {
    float c = std::cos(radians), s = std::sin(radians);
    // A quarter turn takes (1, 0), pointing right, to (0, 1), pointing down.
    return {x * c - y * s, x * s + y * c};
  }
  // A quarter turn the other way from a positive rotated: (1, 0) becomes (0, -1), which points up.
  constexpr Vec2 orthogonal() const { return {y, -x}; }
  Vec2 abs() const { return {std::fabs(x), std::fabs(y)}; }
  Vec2 floor() const { return {std::floor(x), std::floor(y)}; }
  Vec2 round() const { return {std::round(x), std::round(y)}; }
  // The weight is not clamped, so values outside 0 to 1 run past the ends.
  constexpr Vec2 lerp(Vec2 to, float w) const { return {x + (to.x - x) * w, y + (to.y - y) * w}; }
  Vec2 move_toward(Vec2 to, float delta) const {
    Vec2 d = to - *this;
    float l = d.length();
    // From (0, 0) to (3, 4) with delta 2, the length is 5 and the step is (1.2, 1.6). The second
    // test avoids dividing by a length near zero.
    return (l <= delta || l < 1e-6f) ? to : *this + d / l * delta;
  }
  // The vector with its length limited to max_length.
  Vec2 limit_length(float max_length) const {
    float l = length();
    // (3, 4) limited to 2.5 becomes (1.5, 2); shorter vectors come back untouched.
    return (l > 0.0f && l > max_length) ? *this / l * max_length : *this;
  }
  // The margin is absolute and applies to each axis, unlike the scalar version in math_util.hpp,
  // which widens with the size of the value.
  bool is_equal_approx(Vec2 o, float eps = 0.00001f) const {
    return std::fabs(x - o.x) < eps && std::fabs(y - o.y) < eps;
  }

  static Vec2 from_angle(float radians) { return {std::cos(radians), std::sin(radians)}; }
};

// Lets the scalar stand on the left as well.
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

}  // namespace eng
