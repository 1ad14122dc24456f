/*
 * Runs a playable ground trial by laying a world of solids, drawings and the classic player over
 * the step-1c background. setup builds the background first, then the world, controls, heroine,
 * gate and HUD; grounds, shelves, the drawing functions and the HUD wording are asked for through
 * separate methods. Each frame process advances the clock, checks for the finish and lets
 * update_view scroll the background after the heroine. The background's camera therefore decides
 * what part of the world is seen, and a reset has to put back both the heroine and the scroll.
 */
#include "src/review/k1_ground_host.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/os/os.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/ui/label.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_art.hpp"
#include "src/review/k1_bg_step1c.hpp"
#include "src/review/review_label.hpp"
#include "src/runtime/stage_drawer.hpp"

namespace noralune {

namespace {

// Sits above the background's fog (layer 1) and test platform (layer 2), and below the HUD.
constexpr int WORLD_CANVAS_LAYER = 3;
constexpr int HUD_CANVAS_LAYER = 5;
// Within the world the heroine stands in front of the gate, and the gate in front of the flowers.
constexpr int HEROINE_Z = 10;
constexpr int GATE_Z = 3;
constexpr int FLOWER_Z = 1;
constexpr float GATE_SCALE = 0.25f;
constexpr float ART_SCALE = 0.25f;
constexpr const char* KEY_HELP = " | A/D: koş  Space: zıpla  R: başa dön";
constexpr const char* FINISHED_TEXT = "K1 TAMAMLANDI · Zemin denemesi burada biter. R: başa dön";

}  // namespace

K1GroundHost::K1GroundHost(std::string name) : StageHost(std::move(name)) { chapter = 4; }
K1GroundHost::~K1GroundHost() = default;

// No shelves by default; the static list keeps the returned reference valid.
const std::vector<Rect2>& K1GroundHost::shelves() const {
  static const std::vector<Rect2> none;
  return none;
}

// Ground and flower pictures come from R2, all others from R1. tex turns "body_r2" into
// "terrain_body" before the lookup, so that alias needs no entry here.
std::vector<std::string> K1GroundHost::folders(std::string_view name) const {
  if (name == "terrain_cap" || name == "terrain_body" || name.starts_with("flowers_")) return {R2};
  return {R1};
}

const std::shared_ptr<eng::Texture>& K1GroundHost::tex(std::string_view name) {
  // The second revision's ground body is kept as the file "terrain_body" of its folder.
  return textures_->get(name == "body_r2" ? std::string_view("terrain_body") : name);
}

void K1GroundHost::ready() { setup(); }

void K1GroundHost::setup() {
  eng::SceneTree& tree = *get_tree();
  textures_ = std::make_unique<K1Pictures>(
      tree.os().files(), [this](std::string_view name) { return folders(name); }, "K1 ground picture does not load: ");
  data.width = WIDTH;
  data.hazards.clear();
  // 1. The step-1c background, driven from here.
  background = add_child(std::make_unique<K1BgStep1C>());
  // From here on only this class moves the background. Left running with its own keys and
  // automatic scroll, it would compete with update_view for `scroll_x`.
  background->set_process(false);
  background->keys_enabled = false;
  background->auto_scroll = false;
  if (background->platform_ui) background->platform_ui->visible = false;
  if (background->instruction) background->instruction->visible = false;
  // 2 and 3. The world node with its drawings and solids.
  build_world();
  // 4 and 5. Controls and the heroine.
  review_controls = std::make_unique<review::ReviewControls>(&tree.service<eng::Input>());
  // A borrowed pointer: `review_controls` owns the object and must live as long as `controls` is
  // used.
  controls = review_controls.get();
  build_heroine();
  // 6 and 7. The exit arch and the HUD.
  build_gate();
  build_hud();
  update_view(0);
}

void K1GroundHost::build_world() {
  world_layer = create_child<eng::CanvasLayer>("WorldLayer", WORLD_CANVAS_LAYER);
  // Makes the layer scroll with the camera, so solids, heroine and drawings can all use world
  // coordinates.
  world_layer->follow_viewport = true;
  world = world_layer->create_child<eng::Node2D>("TerrainAndPlayer");
  terrain_art = world->add_child(std::make_unique<StageDrawer>("TerrainArt", 0, [this](eng::Canvas& c) { draw_terrain(c); }));
  if (has_flower_art()) {
    flower_art = world->add_child(std::make_unique<StageDrawer>("FlowerArt", FLOWER_Z, [this](eng::Canvas& c) { draw_flowers(c); }));
  }
  // These lists only create collision; the look of the ground comes from draw_terrain, so the two
  // have to agree.
  for (const Rect2& ground : grounds()) add_solid(*world, ground, false);
  for (const Rect2& shelf : shelves()) add_solid(*world, shelf, true);
}

void K1GroundHost::build_heroine() {
  auto heroine = std::make_unique<Player>();
  heroine->set_name("Noralune");
  // Set, like the start position, before the heroine enters the tree, so they are in place for
  // whatever she does on entering.
  heroine->game = this;
  heroine->position = START;
  heroine->z_index = HEROINE_Z;
  player = world->add_child(std::move(heroine));
}

// The arch is only a picture without a solid. Reaching the end is decided by FINISH_X in
// check_finish, so moving one does not move the other.
void K1GroundHost::build_gate() {
  std::unique_ptr<eng::Sprite2D> arch = get_tree()->service<ForestArt>().prop("gate_arch");
  arch->scale = {GATE_SCALE, GATE_SCALE};
  arch->position = GATE_AT;
  arch->z_index = GATE_Z;
  gate = world->add_child(std::move(arch));
}

void K1GroundHost::build_hud() {
  auto* layer = create_child<eng::CanvasLayer>("Hud", HUD_CANVAS_LAYER);
  hud = layer->create_child<eng::Label>("HudLabel");
  review_label_look(*hud, 8, eng::Color::hex("#fff1d4"), eng::Color::hex("#38232d"));
  hud->set_position({8, 6});
}

void K1GroundHost::process(double dt) {
  world_clock += dt;
  // Checked before the view is updated, so the finished text appears in the same frame.
  check_finish();
  update_view(dt);
}

void K1GroundHost::check_finish() {
  Player* hero = player.get();
  // Crossing the line in mid-air does not count until she lands. Once set, `finished` stops this
  // from running again until reset_player clears it.
  if (finished || !hero || hero->position.x <= FINISH_X || !hero->is_on_floor()) return;
  finished = true;
  ended = true;
  controls->clear();
  hero->velocity = {};
}

void K1GroundHost::update_view(double dt) {
  Player* hero = player.get();
  if (!hero || !background) return;
  // `scroll_x` is the left edge of the view, so half a screen is taken off to centre the heroine,
  // and the clamp stops at both ends of the level.
  const float target = std::clamp(hero->position.x - SCREEN_WIDTH * 0.5f, 0.0f, LAST_SCROLL);
  if (dt > 0) {
    background->scroll_x += (target - background->scroll_x) * static_cast<float>(1.0 - std::exp(-FOLLOW_RATE * dt));
  } else {
    // A zero step would ease by nothing, so setup's first call jumps straight to the target.
    background->scroll_x = target;
  }
  background->apply_scroll();
  terrain_art->queue_redraw();
  if (flower_art) flower_art->queue_redraw();
  if (finished) {
    hud_text_ = FINISHED_TEXT;
  } else {
    // Screens count from 0 here, and the clamp keeps the index valid for beat when she is outside
    // the level.
    const int screen = std::clamp(static_cast<int>(std::floor(hero->position.x / SCREEN_WIDTH)), 0, SCREENS - 1);
    hud_text_ = header() + beat(screen) + KEY_HELP;
  }
  if (hud) {
    hud->set_text(hud_text_);
    hud->set_size(hud->get_minimum_size());
  }
}

Rect2 K1GroundHost::view_rect() const {
  if (!background || !background->camera) return {{0, 0}, {SCREEN_WIDTH, 270}};
  const Vec2 size = background->camera->view_size();
  // The camera position is the centre of the view, so half the size leads to its top left corner.
  return {background->camera->position - size * 0.5f, size};
}

// Starts the run again while `deaths` and `world_clock` carry on. Clearing `coyote` and
// `jump_buffer` keeps a jump from just before the reset from firing at the start.
void K1GroundHost::reset_player() {
  finished = false;
  ended = false;
  controls->clear();
  if (Player* hero = player.get()) {
    hero->position = START;
    hero->velocity = {};
    hero->coyote = 0.0;
    hero->jump_buffer = 0.0;
  }
  background->scroll_x = 0.0f;
  background->apply_scroll();
  // Without this a smoothed camera would glide back across the level instead of cutting to the
  // start.
  background->camera->reset_smoothing();
}

// There is no health: any damage, fall or not, counts one death and restarts the run.
void K1GroundHost::damage(bool /*fall*/) {
  ++deaths;
  reset_player();
}

void K1GroundHost::unhandled_input(eng::InputEvent& ev) {
  if (ev.type != eng::InputEventType::Key) return;
  const int key = review::layout_key(ev);
  if (key == eng::Key::SPACE || key == eng::Key::W || key == eng::Key::UP) {
    // `held` follows both press and release, while `edge` is raised only by a fresh press, so key
    // repeat cannot cause more jumps.
    review_controls->held = ev.pressed;
    if (ev.pressed && !ev.echo) review_controls->edge = true;
    ev.handled = true;
  } else if (key == eng::Key::R && ev.pressed && !ev.echo) {
    reset_player();
    ev.handled = true;
  }
}

void K1GroundHost::tile(eng::Canvas& canvas, std::string_view name, const Rect2& rect) {
  const std::shared_ptr<eng::Texture>& picture = tex(name);
  const Vec2 cell = picture->size() * ART_SCALE;
  // A cell without size would never advance the loops below.
  if (cell.x <= 0 || cell.y <= 0) return;
  for (float y = rect.position.y; y < rect.end().y; y += cell.y) {
    const float h = std::min(cell.y, rect.end().y - y);
    for (float x = rect.position.x; x < rect.end().x; x += cell.x) {
      const float w = std::min(cell.x, rect.end().x - x);
      // Cells at the right and bottom edges are cropped, not squeezed. A 128 px picture makes 32
      // px cells, so an 80 px wide area gets 32, 32 and 16, the last from 64 source pixels.
      canvas.draw_texture_region(picture, {x, y, w, h}, {0, 0, w / ART_SCALE, h / ART_SCALE});
    }
  }
}

}  // namespace noralune
