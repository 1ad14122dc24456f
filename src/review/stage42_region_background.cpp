/*
 * Paints the regional backgrounds through one full-screen shaded rectangle per region. ready opens
 * the picture store, builds the panels and sets scroll 0; from then on the owner calls
 * update_scroll with the camera's scroll, which switches panels on or off and feeds their shader
 * parameters. The panels list is indexed in region order, and shows and SETTINGS use the same
 * index.
 */
#include "src/review/stage42_region_background.hpp"

#include <cstdio>

#include "engine/canvas/texture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/ui/color_rect.hpp"
#include "src/review/k1_pictures.hpp"
#include "src/runtime/stage_background_regions.hpp"

namespace noralune {

namespace {

constexpr const char* LAYER_NAMES[] = {"sky", "far", "near"};

// The result is cut at 63 characters. A format with only the region in it leaves name unused,
// which printf formats allow.
std::string formatted(const char* format, int region, const char* name = "") {
  char text[64];
  std::snprintf(text, sizeof text, format, region, name);
  return text;
}

}  // namespace

Stage42RegionBackground::Stage42RegionBackground() : eng::CanvasLayer("Stage42RegionBackground", LAYER) {}
Stage42RegionBackground::~Stage42RegionBackground() = default;

void Stage42RegionBackground::ready() {
  layer = LAYER;
  // Must exist before the loop below, as build_panel takes its pictures from it.
  pictures_ = std::make_unique<K1Pictures>(
      get_tree()->os().files(), [](std::string_view) { return std::vector<std::string>{ART}; },
      "regional background picture does not load: ");
  for (int i = 0; i < PANELS; ++i) build_panel(i);
  update_scroll(0.0f);
}

void Stage42RegionBackground::build_panel(int panel) {
  const int region = FIRST_REGION + panel;
  auto* rect = create_child<eng::ColorRect>(formatted("K%d_ThreeLayers", region));
  rect->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
  rect->mouse_filter = eng::MouseFilter::Ignore;
  // Added before the shader is loaded, so a failed load still leaves a panel in its slot and the
  // indexes stay aligned with the regions.
  panels.push_back(rect);
  auto shader = eng::Shader::load(get_tree()->os().files(), SHADER);
  // The panel stays without a material; update_scroll allows for that and still sets its
  // visibility.
  if (!shader) {
    eng::log_error(shader.error());
    return;
  }
  auto material = std::make_shared<eng::ShaderMaterial>(*shader);
  for (const char* name : LAYER_NAMES) {
    const std::shared_ptr<eng::Texture>& art = pictures_->get(formatted("k%d_%s", region, name));
    material->set_param(std::string(name) + "_tex", art);
    // The drawn size, not the pixel size: a picture 1920 wide is passed as 480.
    material->set_param(std::string(name) + "_size", art->size() * ART_SCALE);
  }
  const PanelSetting& setting = SETTINGS[static_cast<size_t>(panel)];
  // Regions count from 1, so K2 starts at (2 - 1) * 3840 = 3840.
  material->set_param("region_start", static_cast<float>(region - 1) * ZONE);
  material->set_param("far_y", setting.far_y);
  material->set_param("near_y", setting.near_y);
  material->set_param("glass_ceiling", setting.glass_ceiling ? 1.0f : 0.0f);
  rect->material = std::move(material);
}

// For panel 0 and a view 480 wide, the start is 3840: it shows above scroll 3840 - 240 - 480 =
// 3120 and below 3840 + 3840 + 240 = 7920. Panel 1 begins at 6960, so both show in between.
bool Stage42RegionBackground::shows(int panel, float scroll, float view_width) {
  const float start = static_cast<float>(panel + 1) * ZONE;
  const bool reached = scroll + view_width > start - HALF_FEATHER;
  const bool not_left = panel == PANELS - 1 || scroll < start + ZONE + HALF_FEATHER;
  return reached && not_left;
}

// Falls back to the design size when there is no tree or no renderer, as in a headless build.
eng::Vec2 Stage42RegionBackground::visible_size() const {
  const eng::Renderer* renderer = get_tree() ? get_tree()->find_service<eng::Renderer>() : nullptr;
  return renderer ? renderer->view_size() : eng::DESIGN_STAGE_SIZE;
}

void Stage42RegionBackground::update_scroll(float scroll) {
  const eng::Vec2 size = visible_size();
  const float window = get_tree() ? get_tree()->service<eng::Display>().content_scale().window_size.x : 0.0f;
  const float lod = StageBackgroundRegions::source_lod(size.x, window);
  for (size_t i = 0; i < panels.size(); ++i) {
    panels[i]->visible = shows(static_cast<int>(i), scroll, size.x);
    if (!panels[i]->material) continue;
    panels[i]->material->set_param("camera_x", scroll);
    panels[i]->material->set_param("canvas_size", size);
    panels[i]->material->set_param("source_lod", lod);
  }
}

const std::vector<std::string>& Stage42RegionBackground::missing_pictures() const {
  static const std::vector<std::string> none;
  return pictures_ ? pictures_->missing() : none;
}

}  // namespace noralune
