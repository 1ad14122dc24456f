/*
 * Converts between JSON text and Variant by way of nlohmann's ordered_json, which keeps object
 * keys in the order they came. parse_json checks the nesting depth, lets the library parse, then
 * rebuilds the tree with from_json; library exceptions are turned into error values there. to_json
 * goes the other way through to_json_value and prints the result. The trip is not symmetric:
 * vectors, colours and the like are written as plain arrays and read back as Arrays.
 */
#include "engine/io/json.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {

namespace {

using Json = nlohmann::ordered_json;

// Nesting depth outside strings, so a hostile file cannot drive the recursive parser too deep.
size_t nesting_depth(std::string_view text) {
  // Brackets inside strings do not count: [{"a":"[["}] has depth 2. The text need not be valid,
  // since the parser reports stray brackets later.
  size_t depth = 0, deepest = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_string) {
      // Skips the escaped character, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') in_string = true;
    else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
    else if ((c == ']' || c == '}') && depth > 0) --depth;
  }
  return deepest;
}

void line_and_column(std::string_view text, size_t byte, size_t& line, size_t& column) {
  line = 1;
  column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

// Calls itself for each nested level; the depth check in parse_json bounds that recursion.
Variant from_json(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return {};
    case Json::value_t::boolean: return j.get<bool>();
    case Json::value_t::number_integer: return j.get<int64_t>();
    case Json::value_t::number_unsigned: {
      auto u = j.get<uint64_t>();
      // The parser stores non-negative integers as unsigned. One above INT64_MAX, such as
      // 9223372036854775808, becomes a real and may lose its low digits.
      if (u > static_cast<uint64_t>(INT64_MAX)) return static_cast<double>(u);
      return static_cast<int64_t>(u);
    }
    case Json::value_t::number_float: return j.get<double>();
    case Json::value_t::string: return j.get<std::string>();
    case Json::value_t::array: {
      Array a;
      a.items().reserve(j.size());
      for (const Json& item : j) a.push_back(from_json(item));
      return a;
    }
    case Json::value_t::object: {
      Dictionary d;
      for (auto it = j.begin(); it != j.end(); ++it) d.set(it.key(), from_json(it.value()));
      return d;
    }
    default: return {};
  }
}

Json number(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }

Json to_json_value(const Variant& v, bool sort_keys) {
  switch (v.type()) {
    case Variant::Type::Nil: return nullptr;
    case Variant::Type::Bool: return *v.get_if<bool>();
    case Variant::Type::Int: return *v.get_if<int64_t>();
    case Variant::Type::Real: return number(*v.get_if<double>());
    case Variant::Type::String: return *v.get_if<std::string>();
    case Variant::Type::Vec2: {
      Vec2 p = *v.get_if<Vec2>();
      return Json::array({number(p.x), number(p.y)});
    }
    case Variant::Type::Vec3: {
      Vec3 p = *v.get_if<Vec3>();
      return Json::array({number(p.x), number(p.y), number(p.z)});
    }
    case Variant::Type::Rect2: {
      Rect2 r = *v.get_if<Rect2>();
      return Json::array({number(r.position.x), number(r.position.y), number(r.size.x), number(r.size.y)});
    }
    case Variant::Type::Color: {
      Color c = *v.get_if<Color>();
      return Json::array({number(c.r), number(c.g), number(c.b), number(c.a)});
    }
    case Variant::Type::Transform3D: {
      const Transform3D& t = *v.get_if<Transform3D>();
      Json out = Json::array();
      // Twelve numbers in a flat list: the three basis vectors first, then the origin at indexes 9
      // to 11.
      for (Vec3 col : {t.basis.x, t.basis.y, t.basis.z, t.origin}) {
        out.push_back(number(col.x));
        out.push_back(number(col.y));
        out.push_back(number(col.z));
      }
      return out;
    }
    case Variant::Type::Array: {
      Json out = Json::array();
      for (const Variant& item : *v.get_if<Array>()) out.push_back(to_json_value(item, sort_keys));
      return out;
    }
    case Variant::Type::Dictionary: {
      const Dictionary& d = *v.get_if<Dictionary>();
      std::vector<std::pair<std::string, const Variant*>> entries;
      entries.reserve(d.size());
      // Keeps pointers to the values to avoid copying them; d must not change while they are in
      // use.
      for (const auto& [k, val] : d) entries.emplace_back(k.to_string(), &val);
      if (sort_keys) {
        // A stable sort keeps keys with the same text in insertion order, so the same one wins
        // below with or without sorting.
        std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      }
      Json out = Json::object();
      // Two different keys can have the same text; the later value then replaces the earlier one
      // in its place.
      for (const auto& [k, val] : entries) out[k] = to_json_value(*val, sort_keys);
      return out;
    }
    case Variant::Type::Tagged: {
      // In the tagged form of layout documents; a call kept as read carries its text.
      const TaggedValue& t = *v.get_if<TaggedValue>();
      Json out = Json::object();
      out["$type"] = t.type;
      if (t.opaque()) {
        out["text"] = t.text;
      } else {
        out["value"] = to_json_value(t.value, sort_keys);
      }
      return out;
    }
  }
  return nullptr;
}

}  // namespace

Result<Variant> parse_json(std::string_view text, JsonReadOptions options) {
  // Runs before the parse, as the recursion must be ruled out first. With the default limit, 256
  // levels pass and 257 are refused.
  if (nesting_depth(text) > options.max_depth) {
    return make_error("JSON nested deeper than " + std::to_string(options.max_depth) + " levels");
  }
  try {
    Json j = Json::parse(text.begin(), text.end());
    return from_json(j);
  } catch (const Json::parse_error& e) {
    size_t line, column;
    // The library's byte position starts at 1, while line_and_column wants the number of bytes
    // before it.
    line_and_column(text, e.byte > 0 ? e.byte - 1 : 0, line, column);
    std::string what = e.what();
    // nlohmann's message starts with "[json.exception.parse_error.101] parse error at ..."; keep the reason.
    size_t colon = what.find(": ");
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    return make_error(reason + " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")");
  } catch (const std::exception& e) {
    // Catches the library's other errors, such as a number too large for a double (1e999), which
    // carry no byte position.
    return make_error(e.what());
  }
}

std::string to_json(const Variant& value, JsonWriteOptions options) {
  // Invalid UTF-8 is written as the replacement character instead of making dump throw; other
  // non-ASCII text is written as it is, not escaped.
  return to_json_value(value, options.sort_keys).dump(options.indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace eng
