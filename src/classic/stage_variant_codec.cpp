/*
 * Converts between tagged dictionaries and engine math values by walking dictionaries and arrays
 * recursively. decode_at and well_formed_at both rely on leading_numbers, so they agree on which
 * tags are readable, while encode_at builds tags whose components pass through number. Every walk
 * starts at depth 0 and stops beyond MAX_DEPTH: the check then answers false, but the two
 * converters put an empty value in that place. Running well_formed first therefore tells a caller
 * whether decode would lose anything to depth.
 */
#include "src/classic/stage_variant_codec.hpp"

#include <array>
#include <charconv>
#include <initializer_list>
#include <cstdlib>
#include <optional>
#include <string>

namespace noralune {

namespace {

// Bounds the recursion on deeply nested input. A value at depth 256 is still handled; one at depth
// 257 is not.
constexpr size_t MAX_DEPTH = 256;

// The first n numbers of "value", or nothing when there are fewer.
std::optional<std::array<float, 4>> leading_numbers(const eng::Variant& value, size_t n) {
  const auto* list = value.get_if<eng::Array>();
  // Extra entries are accepted: [1, 2, 3] read with n = 2 gives 1 and 2, and the unused slots of
  // out stay 0.
  if (!list || list->size() < n) return std::nullopt;
  std::array<float, 4> out{};
  for (size_t i = 0; i < n; ++i) {
    if (!list->at(i).is_number()) return std::nullopt;
    out[i] = static_cast<float>(list->at(i).to_real());
  }
  return out;
}

// Gives nothing for a missing or non-string "$type", an unknown type name or too few numbers.
// decode_at then walks the dictionary like an ordinary one.
std::optional<eng::Variant> tagged(const eng::Dictionary& d) {
  const eng::Variant* type = d.find("$type");
  if (!type || !type->is_string()) return std::nullopt;
  const std::string& t = type->as_string();
  eng::Variant v = d.get("value");
  if (t == "Vector2") {
    if (auto n = leading_numbers(v, 2)) return eng::Variant(eng::Vec2{(*n)[0], (*n)[1]});
  } else if (t == "Vector3") {
    if (auto n = leading_numbers(v, 3)) return eng::Variant(eng::Vec3{(*n)[0], (*n)[1], (*n)[2]});
  } else if (t == "Rect2") {
    if (auto n = leading_numbers(v, 4)) return eng::Variant(eng::Rect2{(*n)[0], (*n)[1], (*n)[2], (*n)[3]});
  } else if (t == "Color") {
    if (auto n = leading_numbers(v, 4)) return eng::Variant(eng::Color{(*n)[0], (*n)[1], (*n)[2], (*n)[3]});
  }
  return std::nullopt;
}

// 0 means the name is not one of the four tags, so the dictionary is checked entry by entry. These
// counts must match the ones tagged passes to leading_numbers, or the check and the decoder would
// disagree.
size_t needed_numbers(const std::string& type) {
  if (type == "Vector2") return 2;
  if (type == "Vector3") return 3;
  if (type == "Rect2" || type == "Color") return 4;
  return 0;
}

bool well_formed_at(const eng::Variant& value, size_t depth) {
  if (depth > MAX_DEPTH) return false;
  if (const auto* d = value.get_if<eng::Dictionary>()) {
    const eng::Variant* type = d->find("$type");
    if (type && type->is_string()) {
      size_t n = needed_numbers(type->as_string());
      // Other keys beside "$type" and "value" are not examined here; decode_at drops them when it
      // replaces the whole dictionary.
      if (n > 0) return leading_numbers(d->get("value"), n).has_value();
    }
    for (const auto& [k, v] : *d) {
      if (!well_formed_at(v, depth + 1)) return false;
    }
    return true;
  }
  if (const auto* a = value.get_if<eng::Array>()) {
    for (const eng::Variant& v : *a) {
      if (!well_formed_at(v, depth + 1)) return false;
    }
  }
  return true;
}

eng::Variant decode_at(const eng::Variant& value, size_t depth) {
  if (depth > MAX_DEPTH) return {};
  if (const auto* d = value.get_if<eng::Dictionary>()) {
    // Tested before the walk, so a readable tag is replaced whole and its entries are not visited.
    if (auto t = tagged(*d)) return *t;
    eng::Dictionary out;
    for (const auto& [k, v] : *d) out.set(k, decode_at(v, depth + 1));
    return out;
  }
  if (const auto* a = value.get_if<eng::Array>()) {
    eng::Array out;
    out.items().reserve(a->size());
    for (const eng::Variant& v : *a) out.push_back(decode_at(v, depth + 1));
    return out;
  }
  return value;
}

eng::Variant tag(const char* type, std::initializer_list<float> components) {
  eng::Array value;
  for (float c : components) value.push_back(StageVariantCodec::number(c));
  return eng::Dictionary{{"$type", type}, {"value", value}};
}

eng::Variant encode_at(const eng::Variant& value, size_t depth) {
  if (depth > MAX_DEPTH) return {};
  if (const auto* p = value.get_if<eng::Vec2>()) return tag("Vector2", {p->x, p->y});
  if (const auto* t = value.get_if<eng::Vec3>()) return tag("Vector3", {t->x, t->y, t->z});
  if (const auto* r = value.get_if<eng::Rect2>()) return tag("Rect2", {r->position.x, r->position.y, r->size.x, r->size.y});
  if (const auto* c = value.get_if<eng::Color>()) return tag("Color", {c->r, c->g, c->b, c->a});
  if (const auto* d = value.get_if<eng::Dictionary>()) {
    eng::Dictionary out;
    for (const auto& [k, v] : *d) out.set(k, encode_at(v, depth + 1));
    return out;
  }
  if (const auto* a = value.get_if<eng::Array>()) {
    eng::Array out;
    out.items().reserve(a->size());
    for (const eng::Variant& v : *a) out.push_back(encode_at(v, depth + 1));
    return out;
  }
  // Scalars, plain reals included, pass through as they are; number is applied just to the
  // components of the four math types.
  return value;
}

}  // namespace

double StageVariantCodec::number(float value) {
  char text[32];
  // Without a precision argument to_chars writes the shortest text that reads back to the same
  // float. It adds no terminator, so one byte is held back for the one strtod needs.
  auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(text, nullptr);
}

eng::Variant StageVariantCodec::encode(const eng::Variant& value) { return encode_at(value, 0); }

eng::Variant StageVariantCodec::decode(const eng::Variant& value) { return decode_at(value, 0); }

bool StageVariantCodec::well_formed(const eng::Variant& value) { return well_formed_at(value, 0); }

}  // namespace noralune
