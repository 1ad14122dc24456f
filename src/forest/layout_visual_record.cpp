/*
 * Builds a record from an untyped dictionary, one field at a time. A small reader wraps the
 * dictionary; its typed getters return an empty optional both for a missing key and for an
 * unusable value, and log only the second. The assembly step at the end picks the fallback at each
 * call, so the getters know nothing of defaults. The reader holds a reference to the dictionary,
 * which must outlive it.
 */
#include "src/forest/layout_visual_record.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace noralune {

namespace {

class FieldReader {
 public:
  explicit FieldReader(const eng::Dictionary& record) : record_(record) {
    const eng::Variant id = record.get("id");
    name_ = id.is_string() ? id.as_string() : std::string("(no id)");
  }

  const std::string& name() const { return name_; }

  bool has(const char* key) const { return record_.has(key); }

  void complain(const char* key, const char* expected) const {
    eng::print_line("[LAYOUT] Record " + name_ + ": " + key + " is not " + expected + "; using its default");
  }

  std::optional<float> number(const char* key) const {
    if (!has(key)) return std::nullopt;
    const eng::Variant v = record_.get(key);
    if (v.is_number() && std::isfinite(v.to_real())) return static_cast<float>(v.to_real());
    complain(key, "a finite number");
    return std::nullopt;
  }

  std::optional<std::string> text(const char* key) const {
    if (!has(key)) return std::nullopt;
    const eng::Variant v = record_.get(key);
    if (v.is_string()) return v.as_string();
    complain(key, "a string");
    return std::nullopt;
  }

  std::optional<bool> flag(const char* key) const {
    if (!has(key)) return std::nullopt;
    const eng::Variant v = record_.get(key);
    if (v.is_bool()) return v.to_bool();
    complain(key, "true or false");
    return std::nullopt;
  }

  // Two finite numbers; with nonzero, neither may be 0.
  std::optional<eng::Vec2> pair(const char* key, bool nonzero = false) const {
    if (!has(key)) return std::nullopt;
    const eng::Variant v = record_.get(key);
    if (v.is_array() && v.as_array().size() == 2) {
      const eng::Array a = v.as_array();
      if (a[0].is_number() && a[1].is_number()) {
        const eng::Vec2 p{static_cast<float>(a[0].to_real()), static_cast<float>(a[1].to_real())};
        // Tested after narrowing to float, so a double too small for a float already counts as 0
        // when nonzero is asked for.
        const bool finite = std::isfinite(p.x) && std::isfinite(p.y);
        if (finite && !(nonzero && (p.x == 0 || p.y == 0))) return p;
      }
    }
    complain(key, nonzero ? "two finite nonzero numbers" : "two finite numbers");
    return std::nullopt;
  }

 private:
  const eng::Dictionary& record_;
  std::string name_;
};

}  // namespace

LayoutVisualRecord LayoutVisualRecord::read(const eng::Dictionary& record) {
  const FieldReader f(record);
  LayoutVisualRecord r;
  if (auto id = f.text("id")) r.id = *id;
  r.point = {f.number("x").value_or(0.0f), f.number("y").value_or(0.0f)};
  // Truncation goes towards zero, so -2.7 gives -2. The clamp must come before the cast: 1e9
  // becomes 4096 instead of overflowing the int.
  if (auto z = f.number("z")) r.z = static_cast<int>(std::clamp(std::trunc(*z), -4096.0f, 4096.0f));
  r.scale = f.pair("scale", true).value_or(r.scale);
  r.flip = f.flag("flip").value_or(false);
  r.source_anchor = f.pair("source_anchor");
  r.visual_renderer = f.text("visual_renderer");
  // A key with a non-string value must still leave the optional filled, because an empty one would
  // turn the record into a layout sprite.
  if (f.has("visual_renderer") && !r.visual_renderer) r.visual_renderer = std::string();  // a set piece painting nothing
  r.art = f.text("art").value_or("");
  const std::optional<eng::Vec2> offset = f.pair("preview_offset");
  r.preview_offset = offset.value_or(eng::Vec2{});
  // True for an explicit offset of 0, 0 but false for a malformed one, a difference that
  // `preview_offset` alone can't show.
  r.preview_offset_given = offset.has_value();
  r.preview_size = f.pair("preview_size");
  r.collision_top = f.number("collision_top").value_or(-1.0f);
  return r;
}

}  // namespace noralune
