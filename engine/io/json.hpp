#pragma once
// JSON to and from Variant. Objects become Dictionaries (in file order), arrays Arrays, integers
// int, other numbers real. Parse errors carry the parser's message with line and column.
#include <string>
#include <string_view>

#include "engine/core/result.hpp"
#include "engine/core/variant.hpp"

namespace eng {

struct JsonWriteOptions {
  int indent = -1;         // -1: compact on one line; otherwise spaces per level
  bool sort_keys = false;  // object keys in byte order instead of insertion order
};

struct JsonReadOptions {
  size_t max_depth = 256;  // deeper nesting is refused rather than risk the stack
};

Result<Variant> parse_json(std::string_view text, JsonReadOptions options = {});
// Vector2, Rect2 and Color values are written as arrays of numbers ([x, y], [x, y, w, h],
// [r, g, b, a]); non-string keys as their text; NaN and infinities as null.
std::string to_json(const Variant& value, JsonWriteOptions options = {});

}  // namespace eng
