/*
 * Converts, prints, compares, hashes and copies dynamic values, mostly by switching on type(),
 * which is the index of the alternative held. Conversions never fail loudly: a type or text that
 * makes no sense yields the caller's fallback. Printing and hashing recurse through arrays,
 * dictionaries and tagged arguments. Equality and hash() must change together, since values that
 * compare equal have to hash alike for VariantHash to work as a table's hash.
 */
#include "engine/core/variant.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>

namespace eng {

namespace {

// as_string() returns a reference, so the empty answer needs an object that outlives the call.
const std::string EMPTY_STRING;

// Folds one more hash into a running seed. The result depends on order, so [1, 2] and [2, 1]
// normally hash differently.
size_t mix(size_t seed, size_t value) { return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); }

size_t hash_floats(std::initializer_list<float> values) {
  size_t h = 0;
  for (float f : values) h = mix(h, std::hash<float>{}(f));
  return h;
}

// Reads the longest numeric prefix and ignores what follows: "12px" gives 12, while "px" gives
// nullopt because strtod did not advance.
std::optional<double> parse_number(const std::string& s) {
  const char* begin = s.c_str();
  char* end = nullptr;
  double v = std::strtod(begin, &end);
  if (end == begin) return std::nullopt;
  return v;
}

// Escapes only quotes and backslashes; other characters, line breaks included, pass through
// unchanged.
void append_quoted(std::string& out, const std::string& s) {
  out += '"';
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

}  // namespace

// The template keeps the argument's own precision, because to_chars picks the fewest digits that
// identify a value of that exact type. Widening a float to double first would print the extra
// digits.
template <class F>
std::string format_shortest(F value) {
  // Handled first, as these words contain neither '.' nor 'e' and would otherwise gain a ".0"
  // below.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  std::string out(buf, res.ptr);
  // Keeps reals distinguishable from integers: 1.0 comes out of to_chars as "1" and becomes "1.0",
  // while "1e+20" already has its exponent and stays.
  if (out.find_first_of(".e") == std::string::npos) out += ".0";
  return out;
}

std::string format_real(double value) { return format_shortest(value); }
std::string format_float(float value) { return format_shortest(value); }

const char* Variant::type_name(Type type) {
  switch (type) {
    case Type::Nil: return "nil";
    case Type::Bool: return "bool";
    case Type::Int: return "int";
    case Type::Real: return "real";
    case Type::String: return "string";
    case Type::Vec2: return "Vector2";
    case Type::Vec3: return "Vector3";
    case Type::Rect2: return "Rect2";
    case Type::Color: return "Color";
    case Type::Transform3D: return "Transform3D";
    case Type::Array: return "array";
    case Type::Dictionary: return "dictionary";
    case Type::Tagged: return "tagged";
  }
  return "?";
}

bool Variant::to_bool(bool fallback) const {
  switch (type()) {
    case Type::Bool: return std::get<bool>(data_);
    case Type::Int: return std::get<int64_t>(data_) != 0;
    case Type::Real: return std::get<double>(data_) != 0.0;
    // Only these four exact spellings count; "TRUE", "2" and the empty string all give the
    // fallback.
    case Type::String: {
      const std::string& s = std::get<std::string>(data_);
      if (s == "true" || s == "1") return true;
      if (s == "false" || s == "0") return false;
      return fallback;
    }
    default: return fallback;
  }
}

int64_t Variant::to_int(int64_t fallback) const {
  switch (type()) {
    case Type::Bool: return std::get<bool>(data_) ? 1 : 0;
    case Type::Int: return std::get<int64_t>(data_);
    case Type::Real: {
      double d = std::get<double>(data_);
      if (std::isnan(d)) return fallback;
      // Casting a double outside the int64_t range is undefined, so large magnitudes saturate
      // before the cast. The bound sits a little below 2^63, about 9.223e18. What remains is
      // truncated toward zero: -2.7 becomes -2.
      if (d >= 9.2e18) return INT64_MAX;
      if (d <= -9.2e18) return INT64_MIN;
      return static_cast<int64_t>(d);
    }
    case Type::String: {
      const std::string& s = std::get<std::string>(data_);
      int64_t v = 0;
      // Integers are parsed directly, because a detour through double would lose digits above
      // 2^53. Text that from_chars rejects, such as " 42", "+5" or a number too large for int64_t,
      // goes on to strtod; twenty nines then saturate to INT64_MAX through the Real case.
      auto res = std::from_chars(s.data(), s.data() + s.size(), v);
      if (res.ec == std::errc() && res.ptr != s.data()) return v;
      auto d = parse_number(s);
      return d ? Variant(*d).to_int(fallback) : fallback;
    }
    default: return fallback;
  }
}

double Variant::to_real(double fallback) const {
  switch (type()) {
    case Type::Bool: return std::get<bool>(data_) ? 1.0 : 0.0;
    case Type::Int: return static_cast<double>(std::get<int64_t>(data_));
    case Type::Real: return std::get<double>(data_);
    case Type::String: return parse_number(std::get<std::string>(data_)).value_or(fallback);
    default: return fallback;
  }
}

std::string Variant::to_string() const {
  switch (type()) {
    case Type::Nil: return "null";
    case Type::Bool: return std::get<bool>(data_) ? "true" : "false";
    case Type::Int: return std::to_string(std::get<int64_t>(data_));
    case Type::Real: return format_real(std::get<double>(data_));
    case Type::String: return std::get<std::string>(data_);
    case Type::Vec2: {
      Vec2 v = std::get<Vec2>(data_);
      return "(" + format_float(v.x) + ", " + format_float(v.y) + ")";
    }
    case Type::Vec3: {
      Vec3 v = std::get<Vec3>(data_);
      return "(" + format_float(v.x) + ", " + format_float(v.y) + ", " + format_float(v.z) + ")";
    }
    case Type::Rect2: {
      Rect2 r = std::get<Rect2>(data_);
      return "[P: " + Variant(r.position).to_string() + ", S: " + Variant(r.size).to_string() + "]";
    }
    case Type::Color: {
      Color c = std::get<Color>(data_);
      return "(" + format_float(c.r) + ", " + format_float(c.g) + ", " + format_float(c.b) + ", " + format_float(c.a) + ")";
    }
    case Type::Transform3D: {
      const Transform3D& t = std::get<Transform3D>(data_);
      return "[X: " + Variant(t.basis.x).to_string() + ", Y: " + Variant(t.basis.y).to_string() +
             ", Z: " + Variant(t.basis.z).to_string() + ", O: " + Variant(t.origin).to_string() + "]";
    }
    case Type::Array: {
      std::string out = "[";
      bool first = true;
      for (const Variant& v : std::get<Array>(data_)) {
        if (!first) out += ", ";
        first = false;
        // Strings are quoted only inside containers, which keeps ["1"] apart from [1]; a string
        // printed on its own stays bare.
        if (v.is_string()) append_quoted(out, v.as_string()); else out += v.to_string();
      }
      return out + "]";
    }
    case Type::Dictionary: {
      std::string out = "{";
      bool first = true;
      for (const auto& [k, v] : std::get<Dictionary>(data_)) {
        if (!first) out += ", ";
        first = false;
        if (k.is_string()) append_quoted(out, k.as_string()); else out += k.to_string();
        out += ": ";
        if (v.is_string()) append_quoted(out, v.as_string()); else out += v.to_string();
      }
      return out + "}";
    }
    case Type::Tagged: {
      const TaggedValue& t = std::get<TaggedValue>(data_);
      // An opaque value has no parsed arguments to print, so its stored call is given back
      // verbatim.
      if (t.opaque()) return t.text;
      std::string out = t.type + "(";
      bool first = true;
      for (const Variant& v : t.value) {
        if (!first) out += ", ";
        first = false;
        if (v.is_string()) append_quoted(out, v.as_string()); else out += v.to_string();
      }
      return out + ")";
    }
  }
  return {};
}

// Also accepts an array of exactly two numbers, as file data may hold [3, 4.5]. The size test must
// come before at(), and numeric strings are not accepted as elements.
Vec2 Variant::to_vec2(Vec2 fallback) const {
  if (auto* v = get_if<Vec2>()) return *v;
  if (auto* a = get_if<Array>(); a && a->size() == 2 && a->at(0).is_number() && a->at(1).is_number()) {
    return {static_cast<float>(a->at(0).to_real()), static_cast<float>(a->at(1).to_real())};
  }
  return fallback;
}

Rect2 Variant::to_rect2(Rect2 fallback) const {
  if (auto* r = get_if<Rect2>()) return *r;
  if (auto* a = get_if<Array>(); a && a->size() == 4) {
    // One element that is not a number rejects the whole array; no partly filled rectangle is
    // returned.
    for (size_t i = 0; i < 4; ++i) {
      if (!a->at(i).is_number()) return fallback;
    }
    return {static_cast<float>(a->at(0).to_real()), static_cast<float>(a->at(1).to_real()),
            static_cast<float>(a->at(2).to_real()), static_cast<float>(a->at(3).to_real())};
  }
  return fallback;
}

Color Variant::to_color(Color fallback) const {
  if (auto* c = get_if<Color>()) return *c;
  // A string is read as a hex colour, and text that does not parse gives the fallback.
  if (auto* s = get_if<std::string>()) return Color::parse_hex(*s).value_or(fallback);
  return fallback;
}

Array Variant::as_array() const {
  if (auto* a = get_if<Array>()) return *a;
  // This empty array is not stored in the variant, so adding to it leaves the variant as it was.
  return Array();
}

Dictionary Variant::as_dictionary() const {
  if (auto* d = get_if<Dictionary>()) return *d;
  return Dictionary();
}

const std::string& Variant::as_string() const& {
  if (auto* s = get_if<std::string>()) return *s;
  return EMPTY_STRING;
}

// Moves the text out, which is fine because the variant is expiring.
std::string Variant::as_string() && {
  if (auto* s = get_if<std::string>()) return std::move(*s);
  return {};
}

// The variant comparison checks the alternative first and then the value, so a Real holding NaN is
// unequal even to itself.
bool Variant::operator==(const Variant& other) const { return data_ == other.data_; }

size_t Variant::hash() const {
  // The type is part of the seed, in line with equality: Int 1 and Real 1.0 are different keys and
  // start from different seeds.
  size_t seed = static_cast<size_t>(type()) * 0x100000001b3ULL;
  switch (type()) {
    case Type::Nil: return seed;
    case Type::Bool: return mix(seed, std::get<bool>(data_));
    case Type::Int: return mix(seed, std::hash<int64_t>{}(std::get<int64_t>(data_)));
    case Type::Real: return mix(seed, std::hash<double>{}(std::get<double>(data_)));
    case Type::String: return mix(seed, std::hash<std::string>{}(std::get<std::string>(data_)));
    case Type::Vec2: {
      Vec2 v = std::get<Vec2>(data_);
      return mix(seed, hash_floats({v.x, v.y}));
    }
    case Type::Vec3: {
      Vec3 v = std::get<Vec3>(data_);
      return mix(seed, hash_floats({v.x, v.y, v.z}));
    }
    case Type::Rect2: {
      Rect2 r = std::get<Rect2>(data_);
      return mix(seed, hash_floats({r.position.x, r.position.y, r.size.x, r.size.y}));
    }
    case Type::Color: {
      Color c = std::get<Color>(data_);
      return mix(seed, hash_floats({c.r, c.g, c.b, c.a}));
    }
    case Type::Transform3D: {
      const Transform3D& t = std::get<Transform3D>(data_);
      // Uses the basis diagonal and the origin only. Equal transforms still hash alike; those
      // differing just in the other basis components share a hash and are told apart by equality.
      return mix(seed, hash_floats({t.basis.x.x, t.basis.y.y, t.basis.z.z, t.origin.x, t.origin.y, t.origin.z}));
    }
    case Type::Array: {
      for (const Variant& v : std::get<Array>(data_)) seed = mix(seed, v.hash());
      return seed;
    }
    case Type::Dictionary: {
      // Order-independent, matching equality.
      size_t sum = 0;
      // Each key is mixed with its own value before the sum, so exchanging the values of two keys
      // normally changes the hash while reordering the entries does not.
      for (const auto& [k, v] : std::get<Dictionary>(data_)) sum += mix(k.hash(), v.hash());
      return mix(seed, sum);
    }
    case Type::Tagged: {
      const TaggedValue& t = std::get<TaggedValue>(data_);
      seed = mix(mix(seed, std::hash<std::string>{}(t.type)), std::hash<std::string>{}(t.text));
      for (const Variant& v : t.value) seed = mix(seed, v.hash());
      return seed;
    }
  }
  return seed;
}

Variant Variant::duplicate(bool deep) const {
  if (auto* a = get_if<Array>()) return a->duplicate(deep);
  if (auto* d = get_if<Dictionary>()) return d->duplicate(deep);
  // The argument array gets its own duplicate, as a plain copy of the tagged value would go on
  // sharing it.
  if (auto* t = get_if<TaggedValue>()) return TaggedValue{t->type, t->value.duplicate(deep), t->text};
  return *this;
}

}  // namespace eng

namespace eng {

// Prefixes the type so that look-alikes differ in a failure message: int(1), real(1.0), string(1).
// It lives in eng so that argument-dependent lookup finds it.
void PrintTo(const Variant& value, std::ostream* out) {
  *out << Variant::type_name(value.type()) << "(" << value.to_string() << ")";
}

}  // namespace eng
