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
// One `key=value` per line under `[section]` headers; `;` or `#` start comment lines. Values are
// null, true/false, integers, reals (always with a '.' or an exponent, or inf/-inf/nan), quoted
// strings with backslash escapes, [arrays], {dictionaries} with any value as key, and the tagged
// types Vector2(x, y), Vector3(x, y, z), Rect2(x, y, w, h), Color(r, g, b, a) and
// Transform3D(basis x, basis y, basis z, origin: twelve numbers). Writing what was read gives the
// same bytes. A broken line is reported and skipped; the lines around it still count.
#include <string>
#include <string_view>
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
  std::vector<std::string> get_sections() const;
  std::vector<std::string> get_section_keys(std::string_view section) const;
  void erase_section(std::string_view section);
  void erase_section_key(std::string_view section, std::string_view key);
  void clear() { sections_.clear(); }

  // Adds what the text holds; returns one message per skipped line ("line 4: ...").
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
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, Variant>> keys;
  };
  Section* find_section(std::string_view name);
  const Section* find_section(std::string_view name) const;

  std::vector<Section> sections_;
};

}  // namespace eng
