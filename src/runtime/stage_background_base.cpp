/*
 * Builds the stage's backdrop and keeps it in step with the scroll. Entering the tree takes over
 * the view scaling, creates the layers, fills them if the renderer has art, and then makes the
 * camera. From then on scroll_x is the shared state: apply_scroll turns it into camera and layer
 * positions. extend later continues the rows that lay_art began, and it relies on the order in
 * which lay_art added the sprites.
 */
#include "src/runtime/stage_background_base.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "src/app/desktop_display.hpp"
#include "src/classic/content_paths.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/stage_drawer.hpp"

namespace noralune {

using eng::Array;
using eng::Dictionary;
using eng::Variant;
using V = LayoutValues;

namespace {

constexpr int FOG_STEPS = 8;  // the fog's smooth rise, in bands

// The depth shading of the far (near false) and near layers.
struct DepthLook {
  float contrast, saturation, haze, lower_calm, baseline_haze;
  bool clean_panel;
};
constexpr DepthLook FAR_LOOK{0.72f, 0.7f, 0.28f, 0.35f, 0.28f, false};
constexpr DepthLook NEAR_LOOK{0.72f, 0.7f, 0.28f, 0.78f, 0.0f, true};

// Rises from 0 to 1 and levels off at both ends: 0.125 gives about 0.04, and 0.5 gives 0.5.
float smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

StageBackgroundBase::~StageBackgroundBase() = default;

void StageBackgroundBase::enter_tree() {
  if (camera) return;
  take_view_scaling();
  const Array spec_layers = spec.get("layers").as_array();
  for (size_t i = 0; i < layers.size(); ++i) {
    // A layer the spec does not list gets speed 0 and so stays fixed on screen.
    speeds[i] = i < spec_layers.size() ? static_cast<float>(V::real(spec_layers[i].as_dictionary().get("speed"))) : 0.0f;
    layers[i] = create_child<eng::Node2D>("Layer" + std::to_string(i));
    layers[i]->z_index = static_cast<int>(i);
  }
  art_ = spec.get("renderer") == Variant(ART_RENDERER);
  if (art_) {
    lay_art();
    add_fog();
  }
  camera = create_child<eng::Camera2D>("Camera");
  camera->position = VIEW_CENTRE;
  camera->make_current();
  apply_scroll();
}

void StageBackgroundBase::exit_tree() { give_view_scaling_back(); }

void StageBackgroundBase::take_view_scaling() {
  eng::Display& display = get_tree()->service<eng::Display>();
  menu_scaling_ = display.content_scale_mode();
  DesktopDisplay* desktop = DesktopDisplay::instance();
  // Noted before detaching, because give_view_scaling_back reattaches only a display that was
  // following resizes.
  desktop_followed_ = desktop && desktop->resize_attached();
  if (desktop) desktop->detach_resize();
  display.set_content_scale_mode(eng::ContentScaleMode::Expand);
  scaling_taken_ = true;
}

void StageBackgroundBase::give_view_scaling_back() {
  // Once the scaling is given back the flag is down, so a second call cannot overwrite a mode set
  // since.
  if (!scaling_taken_ || !get_tree()) return;
  scaling_taken_ = false;
  get_tree()->service<eng::Display>().set_content_scale_mode(menu_scaling_);
  DesktopDisplay* desktop = DesktopDisplay::instance();
  if (desktop && desktop_followed_) desktop->attach_resize();
}

void StageBackgroundBase::apply_scroll() {
  for (size_t i = 0; i < layers.size(); ++i) {
    // On screen a layer moves by scroll_x times its speed. With speed 0.25 and scroll 200 the far
    // layer sits at 150 - 170 = -20, which is 220 left of the view's edge: its offset of 170 plus
    // 50 of travel.
    if (layers[i]) layers[i]->position.x = scroll_x * (1.0f - speeds[i]) + LAYER_OFFSET[i];
  }
  if (!camera) return;
  camera->position = {VIEW_CENTRE.x + scroll_x, VIEW_CENTRE.y};
  camera->reset_smoothing();
}

// Gives null when the image does not load, so callers test the result; an empty path is not
// logged.
std::shared_ptr<eng::Texture> StageBackgroundBase::texture(const std::string& path) {
  std::shared_ptr<eng::Texture> t = get_tree()->service<ContentPaths>().load_texture(path, true);
  if (t) {
    t->set_filter(eng::TextureFilter::Linear);
  } else if (!path.empty()) {
    eng::print_line("[CONTENT] background image does not load: " + path);
  }
  return t;
}

eng::Sprite2D* StageBackgroundBase::add_panel(eng::Node2D* layer, std::shared_ptr<eng::Texture> image, eng::Vec2 point,
                                              std::shared_ptr<eng::ShaderMaterial> material) {
  auto* sprite = layer->create_child<eng::Sprite2D>("Panel");
  sprite->set_texture(std::move(image));
  sprite->set_centered(false);
  sprite->scale = {ART_SCALE, ART_SCALE};
  sprite->position = point;
  sprite->material = std::move(material);
  return sprite;
}

// Null when the shader does not load; the panels are then still laid, just without a material.
std::shared_ptr<eng::ShaderMaterial> StageBackgroundBase::depth_material(bool near) {
  auto shader = eng::Shader::load(get_tree()->os().files(), DEPTH_SHADER);
  if (!shader) {
    eng::log_warning(std::string("background shading off: ") + shader.error());
    return nullptr;
  }
  auto material = std::make_shared<eng::ShaderMaterial>(*shader);
  const DepthLook& look = near ? NEAR_LOOK : FAR_LOOK;
  material->set_param("contrast", look.contrast);
  material->set_param("saturation", look.saturation);
  material->set_param("haze", look.haze);
  material->set_param("lower_calm", look.lower_calm);
  material->set_param("baseline_haze", look.baseline_haze);
  material->set_param("clean_panel", look.clean_panel ? 1.0f : 0.0f);
  return material;
}

void StageBackgroundBase::lay_art() {
  const Array spec_layers = spec.get("layers").as_array();
  auto layer_spec = [&](size_t i) { return i < spec_layers.size() ? spec_layers[i].as_dictionary() : Dictionary(); };
  const std::shared_ptr<eng::ShaderMaterial> far = depth_material(false);
  // Sky and far art, six copies side by side.
  for (size_t i = 0; i < 2; ++i) {
    std::shared_ptr<eng::Texture> art = texture(layer_spec(i).get("art").to_string());
    if (!art) continue;
    // A 2048-pixel image becomes 512 units wide, so the six copies cover x from -512 to 2560
    // without a gap.
    const float w = art->size().x * ART_SCALE;
    for (int j = FIRST_COPY; j <= LAST_COPY; ++j) add_panel(layers[i], art, {static_cast<float>(j) * w, SKY_Y}, i == 1 ? far : nullptr);
  }
  // The near panels in turn, overlapping by 80 units.
  const Array panel_paths = layer_spec(2).get("panels").as_array();
  std::vector<std::shared_ptr<eng::Texture>> panels;
  for (const Variant& p : panel_paths) panels.push_back(texture(p.to_string()));
  // The near layer needs all three panels: if one is missing it stays empty, while the sky and far
  // art remain.
  if (panels.size() != 3 || !panels[0] || !panels[1] || !panels[2]) return;
  const std::shared_ptr<eng::ShaderMaterial> near = depth_material(true);
  // The first panel's width sets the spacing for all three: 1920 pixels give (1920 - 320) x 0.25 =
  // 400 units.
  const float step = (panels[0]->size().x - PANEL_OVERLAP) * ART_SCALE;
  for (int j = FIRST_COPY; j <= LAST_COPY; ++j) {
    // Panels are numbered j * 3 + k, from -3 to 14, and added in that order, so panel number n is
    // child n + 3. extend depends on this.
    for (int k = 0; k < 3; ++k) add_panel(layers[2], panels[static_cast<size_t>(k)], {static_cast<float>(j * 3 + k) * step, NEAR_Y}, near);
  }
}

void StageBackgroundBase::add_fog() {
  auto* layer = create_child<eng::CanvasLayer>("Fog", FOG_LAYER);
  layer->add_child(std::make_unique<StageDrawer>("FogBand", 0, [this](eng::Canvas& canvas) {
    // Read at each draw, so the fog follows the view size; the design size stands in while there
    // is no camera, which enter_tree makes after the fog.
    const eng::Vec2 size = camera ? camera->view_size() : eng::DESIGN_STAGE_SIZE;
    const float top = size.y * FOG_FROM;
    // At a height of 270 the fog starts at 243 and each band is 3.375 high.
    const float band = (size.y - top) / FOG_STEPS;
    for (int i = 0; i < FOG_STEPS; ++i) {
      const float y0 = top + band * static_cast<float>(i);
      const eng::Color a(FOG.r, FOG.g, FOG.b, smooth(static_cast<float>(i) / FOG_STEPS));
      // The lower edge of one band has the same alpha as the upper edge of the next, so no seam
      // shows between them.
      const eng::Color b(FOG.r, FOG.g, FOG.b, smooth(static_cast<float>(i + 1) / FOG_STEPS));
      const std::vector<eng::Vec2> points{{0, y0}, {size.x, y0}, {size.x, y0 + band}, {0, y0 + band}};
      const std::vector<eng::Color> colours{a, a, b, b};
      canvas.draw_polygon(points, colours);
    }
  }));
}

// Counting starts right after the start-up copies on each call, so a second call would lay the
// same panels again on top.
void StageBackgroundBase::extend(float world_width) {
  for (size_t i = 0; i < 2; ++i) {
    const auto& sprites = layers[i]->children();
    if (sprites.size() < 2) continue;
    auto* second = dynamic_cast<eng::Sprite2D*>(sprites[1].get());
    if (!second || !second->texture()) continue;
    const float w = second->texture()->size().x * ART_SCALE;
    // Only the distance the layer itself travels needs covering: a 6000-unit world at speed 0.25
    // with 512-unit art gives ceil(2.93) + 2 = 5, one copy more than at start-up.
    const int last = static_cast<int>(std::ceil(world_width * speeds[i] / w)) + 2;
    for (int j = LAST_COPY + 1; j <= last; ++j) add_panel(layers[i], second->texture(), {static_cast<float>(j) * w, SKY_Y}, second->material);
  }
  const auto& near = layers[2]->children();
  // The models below are children 3 to 5, so at least six panels must exist.
  if (near.size() < 6) return;
  auto* first = dynamic_cast<eng::Sprite2D*>(near[0].get());
  auto* second = dynamic_cast<eng::Sprite2D*>(near[1].get());
  if (!first || !second) return;
  const float step = second->position.x - first->position.x;
  if (step <= 0) return;
  const int last = static_cast<int>(std::ceil(world_width * speeds[2] / step)) + 3;
  // 15 follows the last start-up number, 4 * 3 + 2 = 14. A 6000-unit world at speed 1 with a step
  // of 400 gives 15 + 3 = 18, so four panels are added.
  for (int j = 15; j <= last; ++j) {
    // Child 3 is panel number 0, so j = 16 copies child 4, the second picture, and the sequence of
    // three goes on unbroken.
    auto* model = dynamic_cast<eng::Sprite2D*>(layers[2]->children()[static_cast<size_t>(3 + j % 3)].get());
    if (model) add_panel(layers[2], model->texture(), {static_cast<float>(j) * step, NEAR_Y}, model->material);
  }
}

}  // namespace noralune
