/*
 * Scrolls three repeated picture layers and a camera from a single value, scroll_x. Set-up loads
 * the pictures, builds the layers, camera and label, then places them through apply_scroll. After
 * that each frame goes from process to scroll, which changes scroll_x by hand or automatic travel
 * and calls apply_scroll again. Key presses arrive apart from this, through unhandled_input and
 * key_pressed, and only switch the automatic travel.
 */
#include "src/review/k1_bg_step1.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/input_event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/os/os.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/ui/label.hpp"
#include "src/app/prefs.hpp"
#include "src/review/review_controls.hpp"
#include "src/review/review_window.hpp"

namespace noralune {

namespace {

constexpr const char* LAYER_NAMES[] = {"sky", "far", "near"};
// Copies are numbered in picture widths from the layer's origin: one lies to the left of it, so
// the negative layer offsets and the leftmost view stay covered, and the rest run to the right.
constexpr int FIRST_COPY = -1;
constexpr int LAST_COPY = 4;
constexpr eng::Color FAR_TINT{0.90f, 0.72f, 0.87f, 1.0f};
constexpr float FAR_TINT_AMOUNT = 0.28f;
constexpr const char* TINT_SHADER = "haze_mix";
constexpr int INSTRUCTION_LAYER = 5;
constexpr float AXIS_DEAD_ZONE = 0.1f;

// Step 1 reads its own folder; the near panels of the later steps lie in theirs.
std::vector<std::string> step_folders(std::string_view key) {
  // The underscore matters: "near_a" is read from the later step's folder, while the plain "near"
  // layer still comes from ART.
  if (key.starts_with("near_")) return {"res://game_assets/ch4_2_bg_step1b/"};
  return {K1BgStep1::ART};
}

}  // namespace

K1BgStep1::K1BgStep1() : eng::Node2D("K1BgStep1") {}
K1BgStep1::~K1BgStep1() = default;

// The call is virtual, so a subclass's setup runs here and reaches this one through its own base
// call.
void K1BgStep1::ready() { setup(); }

// The picture store must exist before build_layers, because picture() uses it without a check. The
// label takes its text from the virtual instruction_text, so a subclass's wording is already in
// place when the base builds it.
void K1BgStep1::setup() {
  eng::SceneTree& tree = *get_tree();
  adopt_review_window(tree);
  pictures_ = std::make_unique<K1Pictures>(tree.os().files(), step_folders, "K1 background picture does not load: ");
  build_layers();
  camera = create_child<eng::Camera2D>("Camera");
  camera->position = CAMERA_HOME;
  camera->make_current();
  build_instruction();
  apply_scroll();
  const eng::Vec2 window = tree.service<eng::Display>().window_size();
  eng::print_line("K1_BG_STEP1_READY " + std::to_string(static_cast<int>(window.x)) + "x" +
                  std::to_string(static_cast<int>(window.y)) +
                  " canvas_items/expand; native scale=0.25; no mirroring");
}

std::shared_ptr<eng::ShaderMaterial> K1BgStep1::material(const char* shader) {
  auto loaded = eng::Shader::load(get_tree()->os().files(), std::string("res://shaders/") + shader + ".glsl");
  if (!loaded) {
    eng::log_error(loaded.error());
    return nullptr;
  }
  return std::make_shared<eng::ShaderMaterial>(std::move(loaded).value());
}

// The z index follows the array order, so far covers sky and near covers far. The same index
// selects the entry in SPEEDS and OFFSETS, so the three arrays must keep one order.
void K1BgStep1::build_layers() {
  for (size_t i = 0; i < layers.size(); ++i) {
    textures[i] = picture(LAYER_NAMES[i]);
    const float w = textures[i]->size().x * ART_SCALE;
    eng::Node2D* layer = create_child<eng::Node2D>(LAYER_NAMES[i]);
    layer->z_index = static_cast<int>(i);
    layers[i] = layer;
    if (i == 1) {
      layer->material = material(TINT_SHADER);
      // Without the shader the far layer keeps a null material and is simply drawn untinted.
      if (layer->material) {
        layer->material->set_param("haze", FAR_TINT);
        layer->material->set_param("amount", FAR_TINT_AMOUNT);
        layer->material->set_param("alpha_scale", 1.0f);
      }
    }
    for (int k = FIRST_COPY; k <= LAST_COPY; ++k) {
      auto* copy = layer->create_child<eng::Sprite2D>("Copy");
      copy->set_texture(textures[i]);
      copy->set_centered(false);
      copy->scale = {ART_SCALE, ART_SCALE};
      copy->position = {static_cast<float>(k) * w, LAYER_Y};
      // The tint sits on the layer node, and the copies take it from there.
      copy->use_parent_material = true;
    }
  }
}

void K1BgStep1::build_instruction() {
  auto* layer = create_child<eng::CanvasLayer>("Instruction", INSTRUCTION_LAYER);
  instruction = layer->create_child<eng::Label>("InstructionLabel", instruction_text());
  if (Prefs* prefs = Prefs::instance(); prefs && prefs->font) instruction->add_theme_font_override("font", prefs->font);
  instruction->add_theme_font_size_override("font_size", 8);
  instruction->add_theme_color_override("font_color", eng::Color::hex("#fff0cf"));
  instruction->add_theme_color_override("font_shadow_color", eng::Color::hex("#63354d"));
  instruction->add_theme_constant_override("shadow_offset_x", 1);
  instruction->add_theme_constant_override("shadow_offset_y", 1);
  instruction->mouse_filter = eng::MouseFilter::Ignore;
  instruction->set_position({8, 8});
  // Measured after the font and its size are set, since both decide how much room the text needs.
  instruction->set_size(instruction->get_minimum_size());
}

std::string K1BgStep1::instruction_text() const {
  return "ADIM 1 – Arka plan | A/D: kaydır | Space: otomatik kaydırma aç/kapa";
}

// The camera moves by the full scroll and each layer follows by 1 - speed, so on screen a layer
// slips back by scroll times its speed. At scroll 1000 the near layer stands at 1000 * 0.45 - 90 =
// 360, which is 550 px of movement against the camera. A host that writes scroll_x itself must
// call this afterwards.
void K1BgStep1::apply_scroll() {
  for (size_t i = 0; i < layers.size(); ++i) {
    if (layers[i]) layers[i]->position.x = scroll_x * (1.0f - SPEEDS[i]) + OFFSETS[i];
  }
  if (camera) camera->position = {CAMERA_HOME.x + scroll_x, CAMERA_HOME.y};
}

void K1BgStep1::scroll(double dt, float axis) {
  // Hand scrolling wins over the travel and switches it off until Space is pressed. It leaves
  // direction alone, so the travel later resumes the way it was heading.
  if (std::fabs(axis) > AXIS_DEAD_ZONE) {
    auto_scroll = false;
    scroll_x = std::clamp(scroll_x + axis * HAND_SPEED * static_cast<float>(dt), 0.0f, TRAVEL);
  } else if (auto_scroll) {
    scroll_x += static_cast<float>(direction) * AUTO_SPEED * static_cast<float>(dt);
    // Clamping to the end before turning keeps scroll_x within 0 to TRAVEL even after a long
    // frame.
    if (scroll_x >= TRAVEL) {
      scroll_x = TRAVEL;
      direction = -1;
    } else if (scroll_x <= 0.0f) {
      scroll_x = 0.0f;
      direction = 1;
    }
  }
  apply_scroll();
}

void K1BgStep1::process(double dt) {
  // With the keys off the axis is 0, so automatic travel still goes on if it is enabled.
  scroll(dt, keys_enabled ? review::keyboard_axis(get_tree()->service<eng::Input>()) : 0.0f);
}

void K1BgStep1::unhandled_input(eng::InputEvent& ev) {
  // Key repeats are dropped, otherwise holding Space would keep flipping the travel.
  if (!keys_enabled || ev.type != eng::InputEventType::Key || !ev.pressed || ev.echo) return;
  key_pressed(review::layout_key(ev));
}

void K1BgStep1::key_pressed(int key) {
  if (key == eng::Key::SPACE) auto_scroll = !auto_scroll;
}

}  // namespace noralune
