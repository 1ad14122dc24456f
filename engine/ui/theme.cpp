/*
 * Stores theme entries in one map per kind, all addressed by the same joined type and name.
 * Setters overwrite, and getters report a missing entry as null or an empty optional. Lookups are
 * exact: neither another type nor the default font and size is tried here, so falling back is up
 * to the caller.
 */
#include "engine/ui/theme.hpp"

namespace eng {

namespace {

// The result points into the map: it stays valid while other entries come and go, but not after
// its own is erased.
template <class Map>
auto* find_in(const Map& map, const std::string& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

// "Label" and "font_color" give "Label/font_color". Setters, getters and erasers must all build
// keys here to meet the same entry.
std::string Theme::key(std::string_view type, std::string_view name) {
  std::string k(type);
  k += '/';
  k += name;
  return k;
}

void Theme::set_color(std::string_view type, std::string_view name, Color color) { colors_[key(type, name)] = color; }
void Theme::set_stylebox(std::string_view type, std::string_view name, const StyleBoxFlat& box) { boxes_[key(type, name)] = box; }
void Theme::set_font(std::string_view type, std::string_view name, std::shared_ptr<Font> font) { fonts_[key(type, name)] = std::move(font); }
void Theme::set_font_size(std::string_view type, std::string_view name, float size) { sizes_[key(type, name)] = size; }
void Theme::set_constant(std::string_view type, std::string_view name, float value) { constants_[key(type, name)] = value; }

void Theme::erase_color(std::string_view type, std::string_view name) { colors_.erase(key(type, name)); }
void Theme::erase_stylebox(std::string_view type, std::string_view name) { boxes_.erase(key(type, name)); }
void Theme::erase_font(std::string_view type, std::string_view name) { fonts_.erase(key(type, name)); }

const Color* Theme::color(std::string_view type, std::string_view name) const { return find_in(colors_, key(type, name)); }
const StyleBoxFlat* Theme::stylebox(std::string_view type, std::string_view name) const { return find_in(boxes_, key(type, name)); }

std::shared_ptr<Font> Theme::font(std::string_view type, std::string_view name) const {
  auto* f = find_in(fonts_, key(type, name));
  // Returns shared ownership, so the font outlives a later erase.
  return f ? *f : nullptr;
}

std::optional<float> Theme::font_size(std::string_view type, std::string_view name) const {
  auto* s = find_in(sizes_, key(type, name));
  // An optional keeps a stored 0 distinct from no entry.
  return s ? std::optional<float>(*s) : std::nullopt;
}

std::optional<float> Theme::constant(std::string_view type, std::string_view name) const {
  auto* c = find_in(constants_, key(type, name));
  return c ? std::optional<float>(*c) : std::nullopt;
}

}  // namespace eng
