/*
 * Builds one playable screen from pictures, static bodies and a hero, then runs its small chain of
 * puzzles. ready creates the scene in dependency order; physics_process advances the shared state
 * (inflation, balance, gate, key) and moves the hero, and update_art and draw turn that state into
 * pictures. Key presses reach interact and request_drop, which set targets and timers that later
 * ticks work off. Art is handled at four pixels per drawn pixel, hence the recurring factors 4 and
 * 0.25. Pictures and collision bodies are separate objects, so moving one leaves the other where
 * it was.
 */
#include "src/review/k1_v2_test.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/core/input_event.hpp"
#include "engine/input/keys.hpp"
#include "engine/math/math_util.hpp"
#include "engine/os/os.hpp"
#include "engine/physics/character_body_2d.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/ui/label.hpp"
#include "src/app/prefs.hpp"
#include "src/review/review_window.hpp"

namespace noralune {

namespace {

using eng::Rect2;
using eng::Vec2;

constexpr Vec2 START{121, 190};
constexpr float FALL_LIMIT = 300;
constexpr Vec2 AWNING_AT{170, 125};
constexpr float AWNING_SPAN = 176;  // drawn width of the fabric
constexpr float INFLATE_RISE = 10;  // drawn pixels at full inflation, in the middle
// In inflation per second: going from 0 to 1 takes about 1.43 s.
constexpr double INFLATE_RATE = 0.7;
constexpr double DROP_SECONDS = 0.3;
constexpr double GATE_DELAY = 0.5;
// This point and the next two are compared with the hero's feet. The ground is at y 190, so a spot
// at y 184 with a reach of 43 still gives about 42.6 px to either side.
constexpr Vec2 LOAD_SPOT{150, 184};
constexpr Vec2 CHEST_SPOT{450, 184};
constexpr Vec2 KEY_POINT{389, 40};
constexpr uint32_t WORLD_LAYER = 1u;
constexpr uint32_t SLAT_LAYER = 1u << 2;  // layer 3: the hero can pass them alone while dropping
constexpr int BACK_Z = -30;
constexpr int MID_Z = -20;
constexpr int LABEL_LAYER = 5;
constexpr const char* HAZE_SHADER = "res://shaders/haze_mix.glsl";

// One picture to place; with a null tag it is drawn but gets no entry in layout_boxes.
struct Tagged {
  const char* key;
  Rect2 rect;
  int z;
  const char* tag;
};
constexpr Tagged BOXES[] = {
    {"stall_left", {-16, 83, 110, 107}, -2, "left_stall"},
    {"stall_left", {402, 126, 100, 64}, 1, "right_stall"},
    {"stall_left", {409, -20, 107, 125}, 1, "upper_stall"},
    {"bunting", {-20, 48, 126, 43}, -3, "left_flags"},
    {"bunting", {106, 87, 158, 30}, -3, "center_flags"},
    {"bunting", {340, 145, 67, 16}, 1, nullptr},
    {"jar", {433, 38, 49, 43}, 3, "jar"},
    {"display_wheel", {-2, 111, 38, 38}, 2, "wheel"},
};

constexpr Rect2 POSTS[] = {{35, 39, 15, 150}, {97, 75, 14, 115}, {167, 122, 15, 68},
                           {256, 62, 15, 68}, {333, 61, 15, 45}, {334, 123, 15, 67}};

// The kind doubles as the layout tag and as the stem of the two frame keys, so "crab" needs the
// pictures "crab_0" and "crab_1".
struct EnemyRow {
  const char* kind;
  Rect2 rect;
};
constexpr EnemyRow ENEMIES[] = {{"crab", {10, 165, 62, 25}},
                                 {"snake", {214, 194, 54, 32}},
                                 {"bee", {278, 56, 41, 31}},
                                 {"cake", {348, 60, 62, 45}},
                                 {"snail", {363, 164, 42, 26}}};

struct CityPart {
  const char* key;
  Rect2 rect;
};
constexpr CityPart FAR_CITY[] = {
    {"city_roofs", {-90, 86, 240, 100}}, {"city_roofs", {125, 89, 240, 100}}, {"city_roofs", {345, 88, 240, 100}},
    {"city_tower", {54, 25, 22, 135}},   {"city_dome", {95, 34, 48, 150}},    {"city_tower", {202, 10, 28, 145}},
    {"city_dome", {218, 44, 38, 130}},   {"city_tower", {240, 38, 18, 125}},  {"city_dome", {254, 5, 49, 166}},
    {"city_tower", {296, 31, 20, 130}},  {"city_wide", {317, 10, 82, 160}},   {"city_dome", {441, 44, 55, 147}},
};
constexpr CityPart MID_CITY[] = {{"city_roofs", {-46, 120, 240, 100}},
                                  {"city_roofs", {174, 118, 240, 100}},
                                  {"city_roofs", {390, 115, 240, 100}},
                                  {"city_viaduct", {161, 165, 210, 70}}};

constexpr Rect2 TUFTS[] = {{142, 180, 26, 10}, {347, 182, 22, 8}, {407, 179, 32, 11}, {200, 219, 18, 7}};
constexpr const char* FLOWERS[] = {"flowers_a", "flowers_b", "flowers_c", "flowers_d"};

// The key is ignored: the same two folders, in this order, are offered for whatever picture is
// looked up.
std::vector<std::string> art_test_folders(std::string_view) { return {K1V2Test::R2, K1V2Test::DIR}; }

// A nine-patch post laid out at four times its rectangle and drawn at a quarter over it.
class Post : public eng::Node2D {
 public:
  // The enlarged layout keeps the nine-patch margins in texture pixels. A 15 x 150 post is laid
  // out as 60 x 600, and a top margin of 72 ends up 18 px high on screen.
  Post(std::shared_ptr<eng::Texture> texture, Rect2 rect, float top_margin)
      : Node2D("Post"), texture_(std::move(texture)), size_(rect.size * 4.0f), top_(top_margin) {
    position = rect.position;
    scale = {0.25f, 0.25f};
    z_index = 2;
  }
  void draw(eng::Canvas& canvas) override {
    canvas.draw_nine_patch(texture_, {{}, size_}, {{}, texture_->size()}, {0, top_, 0, 24});
  }

 private:
  std::shared_ptr<eng::Texture> texture_;
  Vec2 size_;
  float top_;
};

// Loads the shader and fills in its parameters. On failure the error is logged and null is
// returned, which build_backdrop assigns as the material, so the backdrop is still built without
// the effect.
std::shared_ptr<eng::ShaderMaterial> haze(eng::SceneTree& tree, eng::Color toward, float amount, float alpha) {
  auto shader = eng::Shader::load(tree.os().files(), HAZE_SHADER);
  if (!shader) {
    eng::log_error(shader.error());
    return nullptr;
  }
  auto material = std::make_shared<eng::ShaderMaterial>(std::move(shader).value());
  material->set_param("haze", toward);
  material->set_param("amount", amount);
  material->set_param("alpha_scale", alpha);
  return material;
}

}  // namespace

std::vector<eng::Image> K1V2Test::inflation_frames(const eng::Image& awning) {
  const int columns = std::min(AWNING_W, awning.width());
  const int rows = std::min(AWNING_H, awning.height());
  std::vector<eng::Image> frames;
  frames.reserve(LEVELS);
  for (int level = 0; level < LEVELS; ++level) {
    eng::Image frame(AWNING_W, FRAME_H);
    for (int x = 0; x < columns; ++x) {
      // A half sine over the fabric's width: at level 10 the middle column shifts by 40, exactly
      // FRAME_TOP, and so lands on row 0. More levels or a larger step would push it out of the
      // frame unless FRAME_TOP and FRAME_H grow too.
      const int shift = static_cast<int>(std::lround(level * 4 * std::sin(x / double(AWNING_W - 1) * eng::PI)));
      frame.copy_from(awning, Rect2(float(x), 0, 1, float(rows)), x, FRAME_TOP - shift);
    }
    frames.push_back(std::move(frame));
  }
  return frames;
}

std::array<float, K1V2Test::SLATS> K1V2Test::slat_tops(const eng::Image& awning) {
  std::array<float, SLATS> tops{};
  const int rows = std::min(AWNING_H, awning.height());
  for (int i = 0; i < SLATS; ++i) {
    // Art column of the slat's left offset: slat 2 reads column 80, which is 20 drawn pixels in,
    // the same value build_awning computes for its x.
    const int column = 4 * (4 + 8 * i);
    // Skipping keeps the zero the array was initialised with.
    if (column >= awning.width()) continue;
    for (int y = 0; y < rows; ++y) {
      // Scans downwards and stops at the first pixel opaque enough to count as fabric, so fainter
      // edge pixels above it do not raise the slat.
      if (awning.get_pixel(column, y).a > 0.6f) {
        tops[static_cast<size_t>(i)] = y / 4.0f;
        break;
      }
    }
  }
  return tops;
}

K1V2Test::K1V2Test() : Node2D("K1V2Test") {}
K1V2Test::~K1V2Test() = default;

// Callable before ready has run: without a picture store it returns a reference to a static empty
// list, which stays valid for the caller.
const std::vector<std::string>& K1V2Test::missing_pictures() const {
  static const std::vector<std::string> none;
  return pictures_ ? pictures_->missing() : none;
}

// Requires pictures_, which ready creates before it places anything; draw checks for it itself.
const std::shared_ptr<eng::Texture>& K1V2Test::picture(std::string_view key) { return pictures_->get(key); }

// A null parent means the scene itself. The rectangle recorded under a tag is the one passed in,
// so it does not follow later movement, and reusing a tag overwrites the earlier entry.
eng::Sprite2D* K1V2Test::box(std::string_view key, const Rect2& rect, int z, eng::Node* parent, const char* tag) {
  eng::Sprite2D* sprite = place_art(parent ? *parent : *this, picture(key), rect, z);
  if (tag) layout_boxes[tag] = rect;
  return sprite;
}

void K1V2Test::support(const Rect2& rect, bool candy) {
  create_child<Post>(picture(candy ? "post_candy" : "post"), rect, candy ? 72.0f : 60.0f);
}

void K1V2Test::build_backdrop() {
  eng::SceneTree& tree = *get_tree();
  const Vec2 tile = picture("sky")->size() * 0.25f;
  // Lays five by four sky tiles, mirroring the odd columns and rows so that neighbouring tiles
  // meet at matching edges. The test is "!= 0" because -1 % 2 is -1 in C++, so comparing with 1
  // would miss the negative odd tiles.
  for (int i = -2; i <= 2; ++i) {
    for (int j = -1; j <= 2; ++j) {
      auto* s = box("sky", {Vec2(42, -55) + Vec2(i * tile.x, j * tile.y), tile}, 0, bg_layer);
      s->set_flip_h(i % 2 != 0);
      s->set_flip_v(j % 2 != 0);
    }
  }
  // One material is shared by the whole far row, so changing a parameter on it later would affect
  // all those sprites at once.
  auto far = haze(tree, {0.80f, 0.64f, 0.84f, 1}, 0.38f, 0.85f);
  for (const CityPart& p : FAR_CITY) box(p.key, p.rect, 1, bg_layer)->material = far;
  auto mid = haze(tree, {0.70f, 0.59f, 0.80f, 1}, 0.48f, 0.90f);
  for (const CityPart& p : MID_CITY) box(p.key, p.rect, 0, mid_layer)->material = mid;
  box("stall_left", {90, 106, 76, 81}, 0, mid_layer)->modulate = {1, 0.75f, 0.88f, 0.32f};
}

void K1V2Test::build_awning() {
  const eng::Image& fabric = picture("awning")->image();
  for (eng::Image& frame : inflation_frames(fabric)) {
    canopy_frames.push_back(std::make_shared<eng::Texture>(
        std::move(frame), eng::TextureOptions{.filter = eng::TextureFilter::Linear, .mipmaps = true}));
  }
  // Each frame holds the fabric FRAME_TOP art pixels down, so it is drawn that much higher.
  awning_ = place_art(*this, canopy_frames[0],
                      {AWNING_AT - Vec2(0, FRAME_TOP * 0.25f), Vec2(AWNING_W, FRAME_H) * 0.25f}, 3);
  // Records the fabric's resting rectangle, not the taller frame, which starts 10 px higher to
  // leave room for the bulge.
  layout_boxes["awning"] = {AWNING_AT, {AWNING_SPAN, 33}};
  const auto tops = slat_tops(fabric);
  for (int i = 0; i < SLATS; ++i) {
    Slat s;
    s.x = 4.0f + 8.0f * i;
    s.y = AWNING_AT.y + tops[static_cast<size_t>(i)];
    s.body = add_solid(*this, {AWNING_AT.x + s.x, s.y, 8, 4}, true);
    // A layer of their own lets set_slats_solid switch the slats off for the hero while the rest
    // of the world stays solid.
    s.body->set_collision_layer(SLAT_LAYER);
    canopy_bodies.push_back(s);
  }
}

void K1V2Test::ready() {
  eng::SceneTree& tree = *get_tree();
  adopt_review_window(tree);
  // Must come before the first box or support call, since both fetch pictures through it.
  pictures_ = std::make_unique<K1Pictures>(tree.os().files(), art_test_folders, "Missing K1 asset: ");

  bg_layer = create_child<eng::Node2D>("BackLayer");
  bg_layer->z_index = BACK_Z;
  mid_layer = create_child<eng::Node2D>("MidLayer");
  mid_layer->z_index = MID_Z;
  build_backdrop();

  for (size_t i = 0; i < terrain.size(); ++i) {
    const Rect2& r = terrain[i];
    // The fourth block is drawn 85 px tall but is solid for 42, from y 105 to 147. That leaves 43
    // px open above the ground at y 190, the way to the chest.
    add_solid(*this, i == 3 ? Rect2(r.position, {r.size.x, 42}) : r);
  }
  box("water", {198, 204, 116, 22}, -10)->modulate = {0.75f, 0.75f, 1, 0.7f};
  box("crate", {277, 218, 20, 21}, 1);
  add_solid(*this, {278, 218, 18, 21});
  add_solid(*this, {168, 184, 14, 6});
  for (const Tagged& t : BOXES) box(t.key, t.rect, t.z, nullptr, t.tag);
  bubble_ = box("bubble", {241, 141, 40, 33}, 2, nullptr, "bubble");
  // Picks the candy look for the two short posts that start at y 122 and 123; moving them in POSTS
  // means changing this test as well.
  for (const Rect2& p : POSTS) support(p, p.position.y == 122 || p.position.y == 123);
  chest_ = box("chest", {429, 152, 44, 37}, 3, nullptr, "chest");

  support({180, 41, 11, 28});
  beam_ = box("scale_beam", {142, 54, 49, 8}, 3, nullptr, "scale_beam");
  left_pan_ = box("scale_pan", {128, 69, 35, 37}, 3, nullptr, "left_pan");
  right_pan_ = box("scale_pan", {172, 70, 29, 36}, 3, nullptr, "right_pan");
  caramel_ = box("weight_caramel", {133, 83, 27, 18}, 4);
  sugar_ = box("weight_sugar", {181, 90, 10, 9}, 4);
  load_ = box("weight_sugar", {150, 180, 9, 9}, 3);
  gate_ = box("cage", {267, 87, 72, 44}, 1, nullptr, "cage");
  gate_body_ = add_solid(*this, {269, 89, 66, 42});
  build_awning();
  key_ = box("key", {377, 25, 24, 30}, 3, nullptr, "key");
  for (const EnemyRow& e : ENEMIES) {
    EnemyPicture n{e.kind, box(std::string(e.kind) + "_0", e.rect, 4, nullptr, e.kind), e.rect.position, e.rect.size};
    // Requested now although update_art first shows it once time has advanced; the pictures used
    // by draw are requested the same way below.
    picture(n.kind + "_1");
    enemy_nodes.push_back(std::move(n));
  }
  for (const char* key : {"terrain_cap", "terrain_body", "rope"}) picture(key);
  for (const char* key : FLOWERS) picture(key);

  hero = std::make_unique<K1Hero>(*this, K1Hero::load_sheet(tree.os().files()), START);
  hero->body().set_collision_mask(WORLD_LAYER | SLAT_LAYER);

  camera = create_child<eng::Camera2D>("Camera");
  camera->position = {240, 135};
  camera->make_current();

  label_layer = create_child<eng::CanvasLayer>("Label", LABEL_LAYER);
  label = label_layer->create_child<eng::Label>(
      "HudLabel", "K1 r2 | A/D: yürü  SPACE: zıpla  E: tartı/tente/sandık  S: in  R: dön  F1: yazı");
  if (Prefs* prefs = Prefs::instance(); prefs && prefs->font) label->add_theme_font_override("font", prefs->font);
  label->add_theme_font_size_override("font_size", 8);
  label->add_theme_color_override("font_shadow_color", eng::Color::hex("#301628"));
  label->add_theme_constant_override("shadow_offset_x", 1);
  label->add_theme_constant_override("shadow_offset_y", 1);
  label->mouse_filter = eng::MouseFilter::Ignore;
  label->set_position({8, 5});
  label->set_size(label->get_minimum_size());

  // Needs the sprites, canopy frames and enemies created above. With a dt of 0 the scale and gate
  // do not ease, but the pans, weights and frames take their starting places before the first
  // tick.
  update_art(0);
}

void K1V2Test::unhandled_input(eng::InputEvent& ev) {
  if (ev.type != eng::InputEventType::Key || !ev.pressed || ev.echo) return;
  switch (ev.physical_key) {
    case eng::Key::E: interact(); break;
    case eng::Key::S:
    case eng::Key::DOWN: request_drop(); break;
    case eng::Key::R: return_to_start(); break;
    case eng::Key::F1: label->visible = !label->visible; break;
    // Leaves the event unhandled, so keys this scene does not use remain available to others.
    default: return;
  }
  ev.handled = true;
}

// At most one action happens per press, in this order of priority. The weight's reach overlaps the
// awning's range: at x 150 the first press places the weight and the second inflates the awning.
void K1V2Test::interact() {
  if (!hero) return;
  const Vec2 feet = hero->feet();
  if (feet.distance_to(LOAD_SPOT) <= 43 && scale_mass < 3) {
    scale_mass = 3;
    // Hidden just until the next update_art, which shows it again on the right pan because
    // scale_mass is now 3.
    load_->visible = false;
    interactions.push("weight_placed");
  } else if (feet.distance_to(CHEST_SPOT) <= 42 && key_taken && !chest_open) {
    chest_open = true;
    interactions.push("chest_open");
  } else if (feet.x >= 125 && feet.x <= 340 && inflate_target < 1) {
    inflate_target = 1;
    interactions.push("awning_inflated");
  }
}

// Needs a hero. The height limit separates the canopy from the ground at y 190, since the x range
// alone would also match someone walking underneath.
bool K1V2Test::hero_on_awning() const {
  const Vec2 feet = hero->feet();
  return hero->body().is_on_floor() && feet.x >= 186 && feet.x <= 326 && feet.y < 168;
}

void K1V2Test::request_drop() {
  if (!hero) return;
  const Vec2 feet = hero->feet();
  if (!hero->body().is_on_floor() || feet.x < 180 || feet.x > 337 || feet.y >= 168) return;
  // physics_process counts this down and then restores the slat layer; until then the hero's mask
  // ignores the slats, and the downward speed starts the fall.
  drop_time = DROP_SECONDS;
  hero->body().velocity.y = 40;
  set_slats_solid(false);
  interactions.push("canopy_drop");
}

void K1V2Test::set_slats_solid(bool solid) {
  eng::CharacterBody2D& body = hero->body();
  body.set_collision_mask(solid ? body.collision_mask() | SLAT_LAYER : body.collision_mask() & ~SLAT_LAYER);
}

void K1V2Test::return_to_start() {
  if (hero) hero->put(START);
}

// Unlike return_to_start, this counts as damage and starts the invulnerable time.
void K1V2Test::fall_back() {
  hero->put(START);
  hurt_time = K1Hero::INVULNERABLE;
  ++damage_count;
}

void K1V2Test::physics_process(double dt) {
  // Freezing stops the clock, timers and tick count together, so the scene resumes exactly where
  // it paused.
  if (frozen || !hero) return;
  if (drop_time > 0) {
    drop_time -= dt;
    if (drop_time <= 1e-9) {  // 18 ticks of 1/60 s, whatever the rounding
      drop_time = 0;
      set_slats_solid(true);
    }
  }
  time += dt;
  ++physics_ticks;
  hurt_time = std::max(0.0, hurt_time - dt);

  const eng::Input& input = get_tree()->service<eng::Input>();
  const float axis = automated ? manual_axis : K1Hero::key_axis(input);
  const bool jump = automated ? manual_jump : K1Hero::key_jump(input);
  // A requested jump lasts for one tick; a driver has to set the flag again for the next one.
  manual_jump = false;
  if (std::abs(axis) > 0.1f) facing = axis > 0 ? 1 : -1;
  // Read before the raise and the move below, so it describes the floor contact left by the
  // previous tick.
  const bool was_on_floor = hero->body().is_on_floor();

  const double before = inflate;
  inflate = eng::move_toward(inflate, inflate_target, INFLATE_RATE * dt);
  // Raises the hero by this tick's increase, not by the total lift. At the middle of the awning, a
  // tick of 1/60 s adds 0.7 / 60 * 10, about 0.12 px; towards the ends the sine makes it less.
  if (inflate != before && hero_on_awning()) {
    const double along = std::clamp((hero->feet().x - AWNING_AT.x) / AWNING_SPAN, 0.0f, 1.0f);
    hero->body().position.y -= static_cast<float>((inflate - before) * INFLATE_RISE * std::sin(along * eng::PI));
  }
  // The slats' shapes move inside their bodies, so the world does not carry the hero a second
  // time on top of the raise above.
  for (Slat& s : canopy_bodies) {
    // Computed from the resting shape, so the lift does not accumulate. It uses the slat's centre:
    // the slat at x 84 has its centre at 88 of 176 and rises the full 10 px.
    const float lift = static_cast<float>(inflate * INFLATE_RISE * std::sin((s.x + 4) / AWNING_SPAN * eng::PI));
    s.body->set_shape_transform(0, {0, -lift}, 0);
  }

  hero->move(axis, jump, was_on_floor, dt, 9, 471);
  if (hero->feet().y > FALL_LIMIT) fall_back();

  if (std::abs(scale_mass - 3) < 0.01) {
    balance_time += dt;
    // The small tolerance keeps rounding in the summed dt from delaying the gate by a tick. At
    // 1/60 s it opens on the 30th tick after the weight is placed.
    if (!gate_open && balance_time >= GATE_DELAY - 1e-9) {
      gate_open = true;
      // The way is free at once, while update_art takes about 1.5 s to raise the picture from y 87
      // to 43.
      gate_body_->set_collision_layer(0);
      interactions.push("gate_open");
    }
  }
  // From the ledge at y 105 the feet are 65 px below the point, so directly beneath it they must
  // rise at least 38 px.
  if (!key_taken && hero->feet().distance_to(KEY_POINT) <= 27) {
    key_taken = true;
    interactions.push("key_taken");
  }

  hero->animate(time, axis, facing, hurt_time);
  update_art(dt);
  camera->position.x = 240 + std::clamp((hero->feet().x - 240) * 0.1f, -12.0f, 12.0f);
  // Following the camera by 0.77 makes the far layer appear to move at 23 percent of its speed,
  // and the middle layer at 55 percent: a 12 px pan shifts them by 2.76 and 6.6 px on screen.
  bg_layer->position.x = (camera->position.x - 240) * 0.77f;
  mid_layer->position.x = (camera->position.x - 240) * 0.45f;
  queue_redraw();
}

void K1V2Test::update_art(double dt) {
  // Rounds to the nearest frame, so an inflation of 0.34 shows level 3. The clamp keeps the index
  // inside canopy_frames.
  const int level = std::clamp(static_cast<int>(std::lround(inflate * 10)), 0, LEVELS - 1);
  awning_->set_texture(canopy_frames[static_cast<size_t>(level)]);
  bubble_->position.y = static_cast<float>(141 - inflate * 8);

  const bool placed = scale_mass >= 3 - 0.01;
  // The tilt starts at 0.12 and settles at 0.04 in about 0.32 s; placing the weight brings it to
  // level.
  scale_tilt = eng::move_toward(scale_tilt, placed ? 0.0 : 0.04, 0.25 * dt);
  beam_->rotation = static_cast<float>(scale_tilt);
  left_pan_->position.y = static_cast<float>(69 - std::sin(scale_tilt) * 20);
  right_pan_->position.y = static_cast<float>(70 + std::sin(scale_tilt) * 20);
  caramel_->position.y = left_pan_->position.y + 14;
  sugar_->position.y = right_pan_->position.y + 20;
  if (placed) {
    load_->visible = true;
    // Level, the right pan is at (172, 70), which puts the load at (191, 90), directly beside the
    // 10 px wide sugar that starts at x 181.
    load_->position = right_pan_->position + Vec2(19, 20);
  }
  gate_->position.y = static_cast<float>(eng::move_toward(gate_->position.y, gate_open ? 43.0 : 87.0, 30.0 * dt));
  key_->visible = !key_taken;
  chest_->modulate = chest_open ? eng::Color::hex("#fff0a8") : eng::Color(1, 1, 1, 1);

  for (EnemyPicture& e : enemy_nodes) {
    // Alternates two frames, with the bee at twice the pace: at 0.2 s it shows "_1" while the
    // others still show "_0".
    const int step = static_cast<int>(time * (e.kind == "bee" ? 6.0 : 3.0)) % 2;
    e.sprite->set_texture(picture(e.kind + (step == 1 ? "_1" : "_0")));
    Vec2 offset;
    if (e.kind == "bee") offset = {static_cast<float>(std::sin(1.3 * time) * 3), static_cast<float>(std::sin(2.5 * time) * 1.5)};
    if (e.kind == "crab" || e.kind == "snail") offset = {static_cast<float>(std::sin(0.7 * time) * 2), 0};
    // Fitted from the fixed home after the texture swap, so the sway does not drift and both
    // frames fill the same size.
    fit_art(*e.sprite, {e.home + offset, e.size});
  }
}

void K1V2Test::draw(eng::Canvas& canvas) {
  if (!pictures_) return;
  const auto& cap = picture("terrain_cap");
  const auto& body = picture("terrain_body");
  for (const Rect2& r : terrain) {
    const float end = r.end().x;
    // Tiles from the block's left edge and cuts the last piece, taking a matching part of the
    // texture instead of squeezing it. A width of 358 becomes 128, 128 and 102.
    for (float x = r.position.x; x < end; x += 128) {
      const float w = std::min(128.0f, end - x);
      canvas.draw_texture_region(cap, {x, r.position.y, w, 14}, {0, 0, 4 * w, 56});
      for (float y = r.position.y + 14; y < r.end().y; y += 44) {
        const float h = std::min(44.0f, r.end().y - y);
        canvas.draw_texture_region(body, {x, y, w, h}, {0, 0, 4 * w, 4 * h});
      }
    }
  }
  const auto& rope = picture("rope");
  const Vec2 from{190, 59};
  // The end follows the gate picture, so the rope turns and changes length as the gate rises: from
  // about 76.9 px when closed to 77.5 when open.
  const Vec2 to{264, gate_->position.y - 7};
  const Vec2 along = to - from;
  canvas.push_transform(eng::Transform2D::from_parts(from, std::atan2(along.y, along.x), {1, 1}));
  canvas.draw_texture_rect(rope, {0, -1, along.length(), 2});
  canvas.pop_transform();
  canvas.draw_texture_rect(rope, {388, -45, 1.5f, 71});

  const auto& bubble = picture("bubble");
  for (int i = 0; i < 7; ++i) {
    const float x = 435 + static_cast<float>(std::sin(1.8 * i) * 4);
    // Seven drops start 9 px apart, fall at 14 px per second and wrap after 57 px, so one cycle
    // takes about 4.1 s.
    const float y = 75 + static_cast<float>(std::fmod(14 * time + 9 * i, 57.0));
    canvas.draw_texture_rect(bubble, {x, y, 7, 7}, {1, 0.65f + 0.15f * (i % 3), 0.6f + 0.3f * (i % 2), 1});
  }

  const Vec2 view = get_tree() ? get_tree()->service<eng::Renderer>().view_size() : Vec2(480, 270);
  const float bottom = 135 + view.y / 2;
  for (int i = -2; i <= 7; ++i) {
    // The double modulo keeps negative columns in range: -2 gives index 10, whose value 2 picks
    // "flowers_c". The values in flower_sequence must stay between 0 and 3, as they index FLOWERS
    // directly.
    const int pick = flower_sequence[static_cast<size_t>((i % 12 + 12) % 12)];
    canvas.draw_texture_rect(picture(FLOWERS[pick]), {160.0f * i, bottom - 40, 160, 40});
  }
  const auto& tuft = picture("flowers_c");
  for (const Rect2& t : TUFTS) canvas.draw_texture_rect(tuft, t);
}

}  // namespace noralune
