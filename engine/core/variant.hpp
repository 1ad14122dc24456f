#pragma once
// A dynamically typed value for file-shaped and open data: layout documents, run results in the
// profile, QA JSON, metadata. Arrays and dictionaries inside are shared by reference. Values of
// the configuration notation without a type of their own are tagged values (tagged_value.hpp).
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/array.hpp"
#include "engine/core/dictionary.hpp"
#include "engine/core/tagged_value.hpp"
#include "engine/math/color.hpp"
#include "engine/math/rect2.hpp"
#include "engine/math/transform3d.hpp"
#include "engine/math/vec2.hpp"
#include "engine/math/vec3.hpp"

namespace eng {

class Variant {
 public:
  // The order of the alternatives below.
  enum class Type : uint8_t { Nil, Bool, Int, Real, String, Vec2, Vec3, Rect2, Color, Transform3D, Array, Dictionary, Tagged };

  Variant() = default;
  Variant(std::nullptr_t) {}  // NOLINT
  Variant(bool v) : data_(v) {}  // NOLINT
  template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
  Variant(T v) : data_(static_cast<int64_t>(v)) {}  // NOLINT
  template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
  Variant(T v) : data_(static_cast<double>(v)) {}  // NOLINT
  Variant(const char* v) : data_(std::string(v)) {}  // NOLINT
  Variant(std::string v) : data_(std::move(v)) {}  // NOLINT
  Variant(std::string_view v) : data_(std::string(v)) {}  // NOLINT
  Variant(Vec2 v) : data_(v) {}  // NOLINT
  Variant(Vec3 v) : data_(v) {}  // NOLINT
  Variant(Rect2 v) : data_(v) {}  // NOLINT
  Variant(Color v) : data_(v) {}  // NOLINT
  Variant(const Transform3D& v) : data_(v) {}  // NOLINT
  Variant(Array v) : data_(std::move(v)) {}  // NOLINT
  Variant(Dictionary v) : data_(std::move(v)) {}  // NOLINT
  Variant(TaggedValue v) : data_(std::move(v)) {}  // NOLINT

  Type type() const { return static_cast<Type>(data_.index()); }
  static const char* type_name(Type type);

  bool is_nil() const { return type() == Type::Nil; }
  bool is_bool() const { return type() == Type::Bool; }
  bool is_int() const { return type() == Type::Int; }
  bool is_real() const { return type() == Type::Real; }
  bool is_number() const { return is_int() || is_real(); }
  bool is_string() const { return type() == Type::String; }
  bool is_array() const { return type() == Type::Array; }
  bool is_dictionary() const { return type() == Type::Dictionary; }
  bool is_tagged() const { return type() == Type::Tagged; }

  // The stored value when it has exactly type T, else nullptr.
  template <class T>
  const T* get_if() const& { return std::get_if<T>(&data_); }
  template <class T>
  T* get_if() & { return std::get_if<T>(&data_); }
  // A pointer into a temporary would dangle at once.
  template <class T>
  const T* get_if() const&& = delete;

  // Loose conversions in the manner of the game's scripts; fallback where no sense can be made.
  bool to_bool(bool fallback = false) const;
  int64_t to_int(int64_t fallback = 0) const;
  double to_real(double fallback = 0.0) const;
  // Text as shown in logs: strings as they are, numbers shortest round-trip, containers as JSON-like text.
  std::string to_string() const;
  Vec2 to_vec2(Vec2 fallback = {}) const;
  Rect2 to_rect2(Rect2 fallback = {}) const;
  Color to_color(Color fallback = {}) const;

  // The shared array or dictionary inside; a new empty one when this holds something else.
  Array as_array() const;
  Dictionary as_dictionary() const;
  // Empty when not a string. On a temporary (dict.get("k").as_string()) it gives a copy, so a
  // reference bound to the result stays valid.
  const std::string& as_string() const&;
  std::string as_string() &&;

  // Deep equality; values of different types are unequal (1 is not 1.0).
  bool operator==(const Variant& other) const;
  size_t hash() const;

  // A copy; deep also copies nested arrays and dictionaries.
  Variant duplicate(bool deep = false) const;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, Vec2, Vec3, Rect2, Color, Transform3D, Array, Dictionary, TaggedValue> data_;
};

struct VariantHash {
  size_t operator()(const Variant& v) const { return v.hash(); }
};

// Shortest text that reads back as the same double, always with a '.' or exponent ("1.0", "0.65").
std::string format_real(double value);
// The same for single-precision components (vectors, rectangles, colours): "0.1", not "0.10000000149".
std::string format_float(float value);

// Test frameworks and logs print variants as their text.
void PrintTo(const Variant& value, std::ostream* out);

}  // namespace eng
