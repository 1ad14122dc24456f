#pragma once
// Configuration text such as noralune.cfg:
//
//   [profile]
//
//   completed={"1-1": 1200, "1-2": 300}
//   candy_bank=42
//
//   [settings]
//
//   language="en"
//   music=0.65
//
// `key=value` lines under `[section]` headers; `;` or `#` start comment lines. A key is bare
// (everything before the '=', so "Sprite:scale" and "key(A)" are keys) or a quoted string.
// Values are null, true/false, integers, reals (always with a '.' or an exponent, or inf/-inf/
// nan), quoted strings with backslash escapes (line breaks may also stand in them as they are),
// [arrays], {dictionaries} with any value as key, the engine's types Vector2(x, y),
// Vector3(x, y, z), Rect2(x, y, w, h), Color(r, g, b, a) and Transform3D(twelve numbers), and
// tagged values (tagged_value.hpp): Vector2i, Vector3i, Rect2i, Vector4, Quaternion, Basis,
// Transform2D, AABB, Plane, the packed arrays, Array[Type]([...]), NodePath("..."), ^"node path",
// &"string name", Object(Class, "property": value, ...) and any other constructor call, which
// is kept exactly as written. Inside brackets, braces, parentheses and strings a value may run
// over several lines; the value itself starts on its key's line.
//
// Writing what was read gives the same values (comments and layout may go); what the game writes
// reads back to the same bytes. A broken entry is reported and skipped, and reading goes on at
// the line where the fault was found (so the keys after an unclosed bracket still count).
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/core/variant.hpp"

namespace eng {

class Files;

class ConfigFile {
 public:
  void set_value(std::string_view section, std::string_view key, Variant value);
  Variant get_value(std::string_view section, std::string_view key, const Variant& fallback = Variant()) const;
  bool has_section(std::string_view section) const;
  bool has_section_key(std::string_view section, std::string_view key) const;
  // The keys outside any section (section "") come first.
  std::vector<std::string> get_sections() const;
  std::vector<std::string> get_section_keys(std::string_view section) const;
  void erase_section(std::string_view section);
  void erase_section_key(std::string_view section, std::string_view key);
  void clear();

  // Adds what the text holds; returns one message per skipped entry ("line 4: ...").
  std::vector<std::string> parse(std::string_view text);
  std::string to_text() const;

  // Reading fails only when the file cannot be read; broken lines are logged as warnings.
  Status load(const Files& files, std::string_view path);
  // Written atomically: a failed write leaves the old file in place.
  Status save(const Files& files, std::string_view path) const;

  // One value in the notation above, and back.
  static std::string encode_value(const Variant& value);
  static Result<Variant> decode_value(std::string_view text);

 private:
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class T>
  using Index = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

  // Keys in the order they were first set, with an index so a large file reads in linear time.
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, Variant>> keys;
    Index<size_t> index;
  };
  Section* find_section(std::string_view name);
  const Section* find_section(std::string_view name) const;
  Section& section(std::string_view name);
  static void put(Section& section, std::string_view key, Variant value);
  void parse_entry(std::string_view text, size_t& pos, size_t& line_no, Section*& current, std::vector<std::string>& problems);

  // A deque, so sections stay where they are as others are added (the index points at them).
  std::deque<Section> sections_;
  Index<Section*> section_index_;
};

}  // namespace eng
