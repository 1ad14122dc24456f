/*
 * Builds on the first step's finished scene: it swaps the materials and the near pictures, lays a
 * fog gradient over the lower view and adds a platform that can be shown or hidden. The base setup
 * must come first, because the later steps use its layers, camera and picture store. Scrolling
 * stays with the base, which moves the new panels because they hang under the same near layer
 * node. Fog and platform sit in canvas layers of their own and are fitted to the view size.
 */
#include "src/review/k1_bg_step1b.hpp"

#include <algorithm>
#include <vector>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/canvas/polygon_2d.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/keys.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/shader_material.hpp"
#include "src/runtime/stage_drawer.hpp"

namespace noralune {

namespace {

constexpr const char* PANEL_NAMES[] = {"near_a", "near_b", "near_c"};
constexpr int FOG_BANDS = 16;  // the smooth rise of the fog, drawn in bands
constexpr float TOP_STRIP = 3.0f;
constexpr float OUTLINE_WIDTH = 2.5f;

// Eases from 0 to 1 with a flat start and end; values outside the range are clamped. From 0.5 to
// 1, an input of 0.625 gives t = 0.25 and a result of about 0.156. The two bounds must differ,
// since their difference is the divisor.
float smoothstep(float from, float to, float v) {
  const float t = std::clamp((v - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

std::vector<eng::Vec2> box(eng::Vec2 size) { return {{0, 0}, {size.x, 0}, size, {0, size.y}}; }

}  // namespace

K1BgStep1B::K1BgStep1B() { set_name("K1BgStep1B"); }

void K1BgStep1B::setup() {
  K1BgStep1::setup();
  // Read once during set-up, so changing it afterwards neither adds nor removes the correction.
  if (correction_enabled) {
    correct_layers();
    add_fog();
  }
  build_test_platform();
  place_test_platform();
  // Connected once the platform exists. The platform's position and the fog's bands both derive
  // from the view size, so each has to be renewed on a resize; with the correction off there is no
  // fog band to redraw.
  get_tree()->service<eng::Display>().size_changed.connect(this, [this](eng::Vec2) {
    place_test_platform();
    if (fog_band_) fog_band_->queue_redraw();
  });
  eng::print_line(std::string("K1_BG_STEP1B_READY correction=") + (correction_enabled ? "true" : "false") +
                  " native panels, P=test platform");
}

std::string K1BgStep1B::instruction_text() const {
  return "ADIM 1b – Arka plan | A/D: kaydır | Space: otomatik | P: platform";
}

std::shared_ptr<eng::ShaderMaterial> K1BgStep1B::depth_material(bool clean_panel) {
  std::shared_ptr<eng::ShaderMaterial> m = material(DEPTH_SHADER);
  // A shader that does not load gives a null material, which the caller assigns as it is, so the
  // layer loses its earlier material too.
  if (!m) return nullptr;
  m->set_param("contrast", 0.72f);
  m->set_param("saturation", 0.7f);
  m->set_param("haze", 0.28f);
  m->set_param("lower_calm", 0.35f);
  if (clean_panel) m->set_param("clean_panel", 1.0f);
  return m;
}

// The far layer's tint is replaced by the depth material, and the near layer's repeated single
// picture gives way to a run of three different panels.
void K1BgStep1B::correct_layers() {
  layers[1]->material = depth_material(false);
  eng::Node2D* near = layers[2];
  for (const auto& child : near->children()) child->queue_free();
  near->material = depth_material(true);
  // The spacing comes from the first panel alone, so all three need the same width for their
  // overlaps to match.
  const float step = (picture(PANEL_NAMES[0])->size().x - PANEL_OVERLAP) * ART_SCALE;
  for (int repeat = -1; repeat <= 4; ++repeat) {
    for (int panel = 0; panel < 3; ++panel) {
      auto* sprite = near->create_child<eng::Sprite2D>("Panel");
      sprite->set_texture(picture(PANEL_NAMES[panel]));
      sprite->set_centered(false);
      sprite->scale = {ART_SCALE, ART_SCALE};
      // Repeat and panel form one running index from -3 to 14; repeat 1 with panel 2 stands five
      // steps right of the layer's origin.
      sprite->position = {static_cast<float>(repeat * 3 + panel) * step, PANEL_Y};
      sprite->use_parent_material = true;
    }
  }
}

void K1BgStep1B::add_fog() {
  fog = create_child<eng::CanvasLayer>("Fog", FOG_LAYER);
  fog_band_ = fog->add_child(std::make_unique<StageDrawer>("FogBand", 0, [this](eng::Canvas& canvas) {
    const eng::Vec2 size = camera->view_size();
    const float top = size.y * FOG_FROM;
    const float band = (size.y - top) / FOG_BANDS;
    for (int i = 0; i < FOG_BANDS; ++i) {
      const float y0 = top + band * static_cast<float>(i);
      const eng::Color a = FOG.with_alpha(smoothstep(FOG_FROM, 1.0f, y0 / size.y));
      // The lower edge of one band gets the same weight as the upper edge of the next, so the
      // bands join without visible steps. At the bottom of the view the weight reaches 1.
      const eng::Color b = FOG.with_alpha(smoothstep(FOG_FROM, 1.0f, (y0 + band) / size.y));
      const eng::Vec2 points[] = {{0, y0}, {size.x, y0}, {size.x, y0 + band}, {0, y0 + band}};
      const eng::Color colours[] = {a, a, b, b};
      canvas.draw_polygon(points, colours);
    }
  }));
}

void K1BgStep1B::build_test_platform() {
  platform_ui = create_child<eng::CanvasLayer>("ReadabilityTest", PLATFORM_LAYER);
  platform = platform_ui->create_child<eng::Polygon2D>("SingleTestPlatform");
  platform->set_polygon(box(PLATFORM_SIZE));
  platform->set_color(eng::Color::hex("#8b542f"));
  platform_top = platform->create_child<eng::Polygon2D>("Top");
  platform_top->set_polygon(box({PLATFORM_SIZE.x, TOP_STRIP}));
  platform_top->set_color(eng::Color::hex("#b87a40"));
  // Drawn in the platform's own coordinates as its child, so it follows when place_test_platform
  // moves the platform.
  platform_outline = platform->add_child(std::make_unique<StageDrawer>("Outline", 0, [](eng::Canvas& canvas) {
    const std::vector<eng::Vec2> points = box(PLATFORM_SIZE);
    canvas.draw_polyline(points, eng::Color::hex("#38232d"), OUTLINE_WIDTH, true);
  }));
}

// Centred across the view and set down by a fraction of its height, so the platform keeps its
// relative place at any view size.
void K1BgStep1B::place_test_platform() {
  if (!platform || !camera) return;
  const eng::Vec2 view = camera->view_size();
  platform->position = {(view.x - PLATFORM_SIZE.x) * 0.5f, view.y * PLATFORM_DOWN};
}

// P is used up here, while other keys such as Space go on to the base. Hiding the canvas layer
// hides the platform with its top strip and outline.
void K1BgStep1B::key_pressed(int key) {
  if (key == eng::Key::P && platform_ui) {
    platform_ui->visible = !platform_ui->visible;
    return;
  }
  K1BgStep1::key_pressed(key);
}

}  // namespace noralune
