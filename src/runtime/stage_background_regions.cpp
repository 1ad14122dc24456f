/*
 * Builds a full-screen panel for each region whose background set asks for the panel renderer, and
 * keeps the panels in step with the camera. enter_tree reads the layout document and records each
 * panel's start, while make_material fills in the shader values that stay fixed. update_scroll
 * then writes the values that depend on scroll and view size and hides panels out of reach.
 * `panels` and `starts` share one index, so they must grow together.
 */
#include "src/runtime/stage_background_regions.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/ui/color_rect.hpp"
#include "src/classic/content_paths.hpp"
#include "src/runtime/layout_values.hpp"

namespace noralune {

using eng::Array;
using eng::Dictionary;
using eng::Variant;
using V = LayoutValues;

namespace {

// The position in a set's `layers` list picks the name, which is the prefix of the shader
// parameters: layer 1 fills "far_tex" and "far_size".
constexpr std::array<const char*, 3> LAYER_NAMES{"sky", "far", "near"};
constexpr double DEFAULT_FAR_Y = 0.0;
constexpr double DEFAULT_NEAR_Y = 45.0;
constexpr double DEFAULT_FAR_ALPHA = 0.67;
constexpr double DEFAULT_NEAR_ALPHA = 0.8;

float real(const Dictionary& d, const char* key, double fallback) { return static_cast<float>(V::real(d.get(key), fallback)); }

// The first background set with that id, or an empty one.
Dictionary background_set(const Dictionary& doc, const Variant& id) {
  for (const Variant& set : doc.get("background_sets").as_array()) {
    if (set.as_dictionary().get("id") == id) return set.as_dictionary();
  }
  return {};
}

}  // namespace

void StageBackgroundRegions::enter_tree() {
  if (!panels.empty()) return;
  const Dictionary presentation = spec.get("presentation").as_dictionary();
  // With no value given, the default of 120 is still raised to the minimum of 480; a document
  // value of 600 stays 600.
  feather = std::max(MIN_FEATHER, static_cast<float>(V::real(presentation.get("transition_feather"), DEFAULT_FEATHER)));
  const Array regions = spec.get("regions").as_array();
  for (size_t k = 0; k < regions.size(); ++k) {
    const Dictionary region = regions[k].as_dictionary();
    const Dictionary config = background_set(spec, region.get("background"));
    // An unknown background id gives an empty set, which fails this test too. Skipped regions
    // leave gaps in k but not in `panels`: if regions 0 and 2 match, RegionPanel2 is panels[1].
    if (config.get("renderer") != Variant(PANEL_RENDERER)) continue;
    const float start = static_cast<float>(V::real(region.get("start")));
    auto* panel = create_child<eng::ColorRect>("RegionPanel" + std::to_string(k));
    panel->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
    panel->mouse_filter = eng::MouseFilter::Ignore;
    // The material is null when the shader does not load; the panel is stored all the same, and
    // update_scroll passes over its parameters.
    panel->material = make_material(config, k == 0, start);
    panels.push_back(panel);
    starts.push_back(start);
  }
  update_scroll(0.0f);
}

std::shared_ptr<eng::ShaderMaterial> StageBackgroundRegions::make_material(const Dictionary& config, bool first, float start) {
  const bool pixel_art = V::flag(config.get("pixel_art"));
  auto shader = eng::Shader::load(get_tree()->os().files(), pixel_art ? PIXEL_SHADER : REGION_SHADER);
  if (!shader) {
    eng::log_warning(std::string("regional background unshaded: ") + shader.error());
    return nullptr;
  }
  auto material = std::make_shared<eng::ShaderMaterial>(*shader);
  const Array layers = config.get("layers").as_array();
  // One colour carries the three speeds: r for sky, g for far, b for near.
  eng::Color speeds(0, 0, 0, 0);
  for (size_t i = 0; i < LAYER_NAMES.size() && i < layers.size(); ++i) {
    const Dictionary layer = layers[i].as_dictionary();
    const float speed = static_cast<float>(V::real(layer.get("speed")));
    (i == 0 ? speeds.r : i == 1 ? speeds.g : speeds.b) = speed;
    std::shared_ptr<eng::Texture> art = get_tree()->service<ContentPaths>().load_texture(layer.get("art").to_string(), true);
    if (!art) {
      eng::print_line("[CONTENT] regional background image does not load: " + layer.get("art").to_string());
      // The speed is already stored; this layer's texture and size stay unset, and the next layer
      // is still tried.
      continue;
    }
    art->set_filter(eng::TextureFilter::Linear);
    const std::string name = LAYER_NAMES[i];
    material->set_param(name + "_tex", art);
    material->set_param(name + "_size", art->size() * ART_SCALE);
  }
  material->set_param("force_full", first ? 1.0f : 0.0f);
  material->set_param("speeds", speeds);
  material->set_param("feather", feather);
  material->set_param("region_start", start);
  material->set_param("far_y", real(config, "far_y", DEFAULT_FAR_Y));
  material->set_param("near_y", real(config, "near_y", DEFAULT_NEAR_Y));
  material->set_param("glass_ceiling", V::flag(config.get("glass_ceiling")) ? 1.0f : 0.0f);
  if (pixel_art) {
    const Array tint = config.get("color_tint").as_array();
    auto channel = [&](size_t i) { return i < tint.size() ? static_cast<float>(V::real(tint[i], 1.0)) : 1.0f; };
    material->set_param("soften", real(config, "soften", 0.0));
    material->set_param("color_tint", eng::Color(channel(0), channel(1), channel(2), 1.0f));
    material->set_param("far_alpha", real(config, "far_alpha", DEFAULT_FAR_ALPHA));
    material->set_param("near_alpha", real(config, "near_alpha", DEFAULT_NEAR_ALPHA));
  }
  return material;
}

eng::Vec2 StageBackgroundRegions::visible_size() const {
  const eng::Renderer* renderer = get_tree() ? get_tree()->find_service<eng::Renderer>() : nullptr;
  return renderer ? renderer->view_size() : eng::DESIGN_STAGE_SIZE;
}

float StageBackgroundRegions::window_width() const {
  return get_tree() ? get_tree()->service<eng::Display>().content_scale().window_size.x : 0.0f;
}

float StageBackgroundRegions::source_lod(float view_width, float window_width) {
  // The negated comparisons turn away NaN as well as zero and negative widths, before the division
  // and the logarithm.
  if (!(window_width > 0.0f) || !(view_width > 0.0f)) return 0.0f;
  // A 640-wide view on a 1280-pixel window gives log2(2560 / 1280) = 1. From 2560 pixels up the
  // result is 0, as the clamp stops it going negative.
  return std::max(0.0f, std::log2(4.0f * view_width / window_width));
}

void StageBackgroundRegions::update_scroll(float scroll) {
  camera_scroll = scroll;
  const eng::Vec2 size = visible_size();
  const float lod = source_lod(size.x, window_width());
  for (size_t i = 0; i < panels.size(); ++i) {
    // Half the feather lies on each side of a start. With a 640-wide view, a feather of 480 and a
    // start at 2000, the panel appears once the scroll passes 1120 and the one before it goes at
    // 2240, so both are shown in between. The first panel has no lower limit and the last no upper
    // one.
    const bool after_start = i == 0 || scroll + size.x > starts[i] - feather / 2;
    const bool before_next = i + 1 == panels.size() || scroll < starts[i + 1] + feather / 2;
    panels[i]->visible = after_start && before_next;
    if (!panels[i]->material) continue;
    panels[i]->material->set_param("camera_x", scroll);
    panels[i]->material->set_param("canvas_size", size);
    panels[i]->material->set_param("source_lod", lod);
  }
}

}  // namespace noralune
