/*
 * Plays a whole small level inside one node: ready builds the scenery, solids, scales, awnings,
 * enemies, hero, camera and HUD from the tables below, and physics_process then advances them all.
 * Each step reads input, moves the hero, updates the awnings, checks falls, checkpoints and the
 * key, ticks the enemies, and finally places the camera, parallax layers and HUD. That order
 * matters, because landing and stomp tests compare the hero before and after the move. E-key
 * actions arrive separately through unhandled_input and change flags that the next step shows. Y
 * grows downward, so upward speeds are negative.
 */
#include "src/review/k1_flow.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/core/input_event.hpp"
#include "engine/input/keys.hpp"
#include "engine/math/math_util.hpp"
#include "engine/os/os.hpp"
#include "engine/physics/character_body_2d.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/ui/label.hpp"
#include "src/app/prefs.hpp"
#include "src/review/review_window.hpp"

namespace noralune {

namespace {

using eng::Rect2;
using eng::Vec2;

constexpr float GROUND_Y = 224;
// The lowest floors have their top at y 286, so feet below this mean the hero has left the ground
// altogether.
constexpr float FALL_LIMIT = 370;
constexpr float STOMP = -230;
constexpr float BOUNCE = -360;
constexpr Vec2 KNOCK_BACK{100, -190};
// Standing on the top shelf puts the feet at y 116, 8 px below this point, so a reach of 27 leaves
// about 25 px to either side. From the shelf below, at y 152, the feet are 44 px away and the hero
// has to jump.
constexpr Vec2 KEY_POINT{1290, 108};
constexpr float KEY_REACH = 27;
constexpr float CHEST_X = 1375;
constexpr float EXIT_X = 2270;
constexpr int FAR_Z = -30;
constexpr int MID_Z = -20;
constexpr int HUD_LAYER = 5;

// Standing on a floor strictly between x0 and x1 makes `checkpoint` the respawn point. The latest
// zone touched wins, so walking back to the first one moves the respawn point back too.
struct Zone {
  float x0, x1;
  Vec2 checkpoint;
};
constexpr std::array<Zone, 2> CHECKPOINTS{{{980, 1050, {985, 224}}, {1950, 2020, {1970, 224}}}};

struct GroundRow {
  Rect2 rect;
  bool one_way;
};
// The five solid rows meet edge to edge from x -160 to 2560 (680, 832, 1640 and 1784 are the
// joints), so there is no gap to fall through. Two of them are pits 62 px deep. The one-way rows
// are shelves, and the first three climb 36 px at a time from the ground toward the key.
constexpr std::array<GroundRow, 9> GROUNDS{{
    {{-160, 224, 840, 220}, false},
    {{680, 286, 152, 158}, false},
    {{832, 224, 808, 220}, false},
    {{1640, 286, 144, 158}, false},
    {{1784, 224, 776, 220}, false},
    {{1080, 188, 96, 20}, true},
    {{1160, 152, 96, 20}, true},
    {{1240, 116, 112, 20}, true},
    {{1845, 188, 80, 20}, true},
}};

// `feet` is the bottom centre of the picture. `span` is how far the enemy strays to either side of
// it, and `speed`, in px per second, matters only to the crab and the snails; the bee's path comes
// from the clock and the snake and cake keep to their spot.
struct EnemyRow {
  const char* kind;
  Vec2 feet;
  Vec2 size;
  float span;
  float speed;
};
constexpr std::array<EnemyRow, 6> ENEMIES{{
    {"crab", {535, 224}, {48, 28}, 32, 25},
    {"bee", {900, 164}, {34, 30}, 45, 0},
    {"snail", {1025, 224}, {44, 28}, 22, 10},
    {"snake", {1695, 286}, {54, 34}, 0, 0},
    {"cake", {1870, 188}, {62, 46}, 0, 0},
    {"snail", {2100, 224}, {44, 28}, 40, 10},
}};

struct TextRow {
  const char* text;
  Vec2 point;
  float size;
};
constexpr std::array<TextRow, 10> TEXTS{{
    {"E1 · TERAZİ", {178, 25}, 10},
    {"E2 · TENTE", {655, 25}, 10},
    {"E3 · ÖDÜL CEBİ", {1110, 25}, 10},
    {"E4 · BİRLEŞİK SINAMA", {1570, 25}, 10},
    {"E5 · ÇIKIŞ", {2080, 25}, 10},
    {"E: al / kefeye koy", {191, 183}, 8},
    {"E: şişir · üstüne in", {642, 174}, 8},
    {"Anahtar ↑", {1235, 70}, 8},
    {"E: sandık", {1342, 176}, 8},
    {"E: çıkış", {2300, 138}, 8},
}};

// Flower strip order along the ground (a = 0).
constexpr std::array<int, 8> FLOWER_ORDER{0, 2, 1, 3, 2, 0, 3, 1};
constexpr std::array<const char*, 4> FLOWERS{"flowers_a", "flowers_b", "flowers_c", "flowers_d"};

// Gives the one folder a picture is looked up in. A new key lands in R1 unless it is the sky or
// starts with one of these prefixes.
std::vector<std::string> flow_folders(std::string_view key) {
  const bool r2 = key == "sky" || key.starts_with("city_") || key.starts_with("flowers_");
  return {r2 ? K1Flow::R2 : K1Flow::R1};
}

// The touch box is smaller than the picture and stands on the feet: a 48x28 crab gets 33.6x22.4. A
// striking cake swaps it for a 96x55 box from 14 px above its feet to 41 below. With the cake on
// its shelf at y 188 that covers y 174 to 229, so it also catches a hero on the ground underneath.
Rect2 enemy_box(const K1Flow::Enemy& e) {
  if (e.kind == "cake" && e.attack) return {e.feet.x - 48, e.feet.y - 14, 96, 55};
  return {e.feet.x - 0.35f * e.size.x, e.feet.y - 0.8f * e.size.y, 0.7f * e.size.x, 0.8f * e.size.y};
}

void place_on_feet(eng::Sprite2D& sprite, Vec2 feet, Vec2 size) {
  fit_art(sprite, {feet.x - size.x / 2, feet.y - size.y, size.x, size.y});
}

}  // namespace

K1Flow::K1Flow() : Node2D("K1Flow") {}
K1Flow::~K1Flow() = default;

// Before ready has made the picture store there is nothing to report, and the static empty list
// gives the returned reference something lasting to point to.
const std::vector<std::string>& K1Flow::missing_pictures() const {
  static const std::vector<std::string> none;
  return pictures_ ? pictures_->missing() : none;
}

// Needs `pictures_`, so nothing may ask for a picture before ready creates it.
const std::shared_ptr<eng::Texture>& K1Flow::picture(std::string_view key) { return pictures_->get(key); }

eng::Sprite2D* K1Flow::art(std::string_view key, const Rect2& rect, int z, eng::Node* parent) {
  return place_art(parent ? *parent : *this, picture(key), rect, z);
}

// Adds the solid and also records it in `terrain`, which draw covers with ground tiles. Solids
// that have their own picture, such as crates, gates and awnings, call add_solid directly and stay
// out of that list.
void K1Flow::ground(const Rect2& rect, bool one_way) {
  add_solid(*this, rect, one_way);
  terrain.push_back(rect);
}

void K1Flow::text_at(const std::string& text, Vec2 point, float size) {
  auto* label = create_child<eng::Label>("Text", text);
  if (Prefs* prefs = Prefs::instance(); prefs && prefs->font) label->add_theme_font_override("font", prefs->font);
  label->add_theme_font_size_override("font_size", size);
  label->add_theme_color_override("font_color", eng::Color::hex("#fff0cf"));
  label->add_theme_color_override("font_shadow_color", eng::Color::hex("#63354d"));
  label->add_theme_constant_override("shadow_offset_x", 1);
  label->add_theme_constant_override("shadow_offset_y", 1);
  label->mouse_filter = eng::MouseFilter::Ignore;
  label->z_index = 8;
  label->set_position(point);
  // Measured last, since the font, its size and the text decide the minimum size.
  label->set_size(label->get_minimum_size());
}

// The position in `balances` is the scale's identity: `carrying` and the event names use it. The
// loose weight rests on the ground (212 + 12 = 224), and so does the gate (140 + 84 = 224). The
// gate's solid is 4 px narrower than its picture on each side.
void K1Flow::make_balance(float x, float weight_x, float gate_x) {
  Balance b;
  b.x = x;
  b.weight_x = weight_x;
  art("scale_base", {x - 6, 168, 12, 56}, 1);
  b.beam = art("scale_beam", {x - 32, 168, 64, 8}, 2);
  art("scale_pan", {x - 38, 177, 30, 28}, 2);
  art("scale_pan", {x + 8, 177, 30, 28}, 2);
  art("weight_caramel", {x - 31, 187, 18, 18}, 3);
  art("weight_sugar", {x + 17, 193, 12, 12}, 3);
  b.weight = art("weight_sugar", {weight_x, 212, 12, 12}, 3);
  b.gate = art("cage", {gate_x, 140, 40, 84}, 1);
  b.body = add_solid(*this, {gate_x + 4, 140, 32, 84});
  balances.push_back(b);
}

// The picture starts 5 px above the solid's top, and update_springs keeps that same offset as the
// awning rises, so change both together. The solid is one-way, which lets the hero come up through
// it from the pit.
void K1Flow::make_spring(float x, float y, float w) {
  Spring s;
  s.x = x;
  s.base_y = y;
  s.w = w;
  s.top = y;
  s.sprite = art("awning", {x, y - 5, w, 25}, 2);
  art("bubble", {x + w / 2 - 13, y + 18, 26, 26}, -1);
  s.body = add_solid(*this, {x, y, w, 5}, true);
  springs.push_back(s);
}

void K1Flow::make_enemy(const char* kind, Vec2 feet, Vec2 size, float span, float speed) {
  Enemy e;
  e.kind = kind;
  e.home = feet;
  e.feet = feet;
  e.size = size;
  e.span = span;
  e.speed = speed;
  e.sprite = art(e.kind + "_0", {feet.x - size.x / 2, feet.y - size.y, size.x, size.y}, 3);
  // Asks for the second frame now, although tick_enemy is the first to show it.
  picture(e.kind + "_1");
  enemies.push_back(std::move(e));
}

// Fills the two parallax layers and then the stalls, which are children of this node and so scroll
// at full speed with the ground. The layers trail the camera, so they pass the view more slowly
// and need to cover less than the full world width.
void K1Flow::build_backdrop() {
  const eng::Texture& sky = *picture("sky");
  const Vec2 tile = sky.size() * 0.25f;
  for (int i = -2; i <= 9; ++i) {
    for (int j = -1; j <= 2; ++j) {
      auto* s = art("sky", {Vec2(42, -55) + Vec2(i * tile.x, j * tile.y), tile}, 0, far_layer);
      // Every other tile is mirrored so that neighbouring edges match. The test is against 0 and
      // not 1 because -1 % 2 is -1 in C++, and the loops start below zero.
      s->set_flip_h(i % 2 != 0);
      s->set_flip_v(j % 2 != 0);
    }
  }
  for (int i = -1; i <= 11; ++i) {
    const float x = 230.0f * i;
    art("city_dome", {x + 15, 30, 62, 175}, 1, far_layer)->modulate = {0.92f, 0.83f, 1, 0.68f};
    art("city_tower", {x + 112, 9, 35, 185}, 1, far_layer)->modulate = {1, 0.82f, 0.97f, 0.58f};
    art("city_wide", {x + 156, 53, 86, 145}, 1, far_layer)->modulate = {0.95f, 0.8f, 1, 0.6f};
  }
  for (int i = -1; i <= 12; ++i) {
    art("city_roofs", {220.0f * i, 120, 240, 110}, 0, mid_layer)->modulate = {0.88f, 0.77f, 1, 0.55f};
    if (i % 2 == 0) art("city_viaduct", {220.0f * i + 80, 167, 210, 70}, 1, mid_layer)->modulate = {0.85f, 0.76f, 1, 0.65f};
  }
  // One set of stalls for each 480-px screen, at x 0, 480, 960, 1440 and 1920.
  for (int k = 0; k <= 4; ++k) {
    const float x = 480.0f * k;
    art("stall_a", {x + 30, 130, 88, 94}, -2);
    art("stall_b", {x + 335, 148, 80, 76}, -2);
    art("bunting", {x + 35, 73, 128, 26}, -1);
    art("bunting", {x + 285, 85, 128, 26}, -1);
    art("lamp", {x + 18, 176, 12, 48}, 1);
    art("jar", {x + 365, 124, 20, 24});
    art("sign", {x + 125, 157, 30, 20});
  }
  art("display_wheel", {12, 168, 28, 28}, 1);
}

// The picture store comes first because everything after it asks for art. The hero, camera, both
// layers and the HUD label must all exist before update_view runs at the end.
void K1Flow::ready() {
  eng::SceneTree& tree = *get_tree();
  adopt_review_window(tree);
  pictures_ = std::make_unique<K1Pictures>(tree.os().files(), flow_folders, "Missing asset ");

  far_layer = create_child<eng::Node2D>("FarLayer");
  far_layer->z_index = FAR_Z;
  mid_layer = create_child<eng::Node2D>("MidLayer");
  mid_layer->z_index = MID_Z;
  build_backdrop();

  for (const GroundRow& g : GROUNDS) ground(g.rect, g.one_way);
  // A crate stands on each pit floor (262 + 24 = 286) and splits the 62 px climb out into steps of
  // 24 and 38.
  for (float x : {747.0f, 1714.0f}) {
    art("crate", {x, 262, 24, 24});
    add_solid(*this, {x, 262, 24, 24});
  }
  // Creation order sets the indices, 0 for the first scale and 1 for the second. The exit test in
  // interact expects exactly these two.
  make_balance(280, 210, 430);
  make_balance(1530, 1460, 1610);
  make_spring(686, 222, 112);
  make_spring(1648, 222, 112);
  key_sprite = art("key", {1282, 88, 16, 24}, 2);
  chest = art("chest", {1360, 196, 34, 28}, 2);
  art("mid_arch", {2278, 119, 106, 105}, -1);
  exit_gate = art("cage", {2296, 155, 70, 69}, 1);
  for (const EnemyRow& e : ENEMIES) make_enemy(e.kind, e.feet, e.size, e.span, e.speed);
  for (const TextRow& t : TEXTS) text_at(t.text, t.point, t.size);
  for (const char* key : {"terrain_left", "terrain_mid", "terrain_right", "terrain_body"}) picture(key);
  for (const char* key : FLOWERS) picture(key);

  hero = std::make_unique<K1Hero>(*this, K1Hero::load_sheet(tree.os().files()), checkpoint);

  camera = create_child<eng::Camera2D>("Camera");
  camera->position = {240, 135};
  camera->make_current();

  hud_layer = create_child<eng::CanvasLayer>("Hud", HUD_LAYER);
  hud = hud_layer->create_child<eng::Label>("HudLabel");
  if (Prefs* prefs = Prefs::instance(); prefs && prefs->font) hud->add_theme_font_override("font", prefs->font);
  hud->add_theme_font_size_override("font_size", 8);
  hud->add_theme_color_override("font_shadow_color", eng::Color::hex("#301628"));
  hud->add_theme_constant_override("shadow_offset_x", 1);
  hud->add_theme_constant_override("shadow_offset_y", 1);
  hud->mouse_filter = eng::MouseFilter::Ignore;
  hud->set_position({8, 4});

  // A zero step moves neither camera nor gates, but it places the layers, tilts the beams and
  // fills the HUD before the first frame.
  update_view(0);
  const Vec2 window = tree.service<eng::Display>().window_size();
  eng::print_line("K1_FLOW_READY window=" + std::to_string(static_cast<int>(window.x)) + "x" +
                  std::to_string(static_cast<int>(window.y)) + " render=canvas_items/expand world=2400");
}

// Acts on fresh presses only, so holding E or R does not repeat. The three keys count as handled
// even when nothing is in reach; other keys pass on untouched.
void K1Flow::unhandled_input(eng::InputEvent& ev) {
  if (ev.type != eng::InputEventType::Key || !ev.pressed || ev.echo) return;
  switch (ev.physical_key) {
    case eng::Key::E: interact(); break;
    case eng::Key::R: respawn(); break;
    case eng::Key::F1: hud->visible = !hud->visible; break;
    default: return;
  }
  ev.handled = true;
}

// One press does at most one thing, and the first match wins: scales, then awnings, the chest, the
// exit. For the first scale, a press near x 210 picks up weight 0 and a later press within 52 px
// of x 280 opens the gate. Around x 235 both are in reach, and two presses on the spot do it.
void K1Flow::interact() {
  if (completed || !hero) return;
  const Vec2 feet = hero->feet();
  for (size_t i = 0; i < balances.size(); ++i) {
    Balance& b = balances[i];
    // An open scale is skipped, so its weight cannot be picked up again.
    if (b.open) continue;
    if (carrying == static_cast<int>(i) && std::abs(feet.x - b.x) <= 52) {
      b.open = true;
      // Taking the solid off its collision layer clears the way at once, while update_view is
      // still sliding the cage picture up.
      b.body->set_collision_layer(0);
      b.weight->visible = false;
      carrying = -1;
      events.push("balance_" + std::to_string(i));
      return;
    }
    // Only with empty hands, so the hero never holds two weights. This measures true distance to a
    // point on the ground, whereas the scale itself looks at x alone.
    if (carrying < 0 && feet.distance_to({b.weight_x, GROUND_Y}) <= 30) {
      carrying = static_cast<int>(i);
      events.push("weight_" + std::to_string(i));
      return;
    }
  }
  // An awning stays inflated once pumped, yet still takes every press within 130 px of its centre:
  // x 612 to 872 and 1574 to 1834. The chest and the exit lie outside both ranges; moved inside
  // one, they would never get the key press.
  for (Spring& s : springs) {
    if (std::abs(feet.x - (s.x + s.w / 2)) <= 130) {
      s.active = true;
      events.push("spring");
      return;
    }
  }
  if (key_taken && !chest_open && std::abs(feet.x - CHEST_X) <= 40) {
    chest_open = true;
    chest->modulate = eng::Color::hex("#fff0a8");
    events.push("reward");
    return;
  }
  // The exit asks for the key and both gates but not for the chest, which is optional. The size
  // test guards the two index reads.
  if (key_taken && balances.size() == 2 && balances[0].open && balances[1].open && feet.x > EXIT_X) {
    completed = true;
    exit_gate->visible = false;
    events.push("exit");
  }
}

// Serves both a fall and the R key, and each adds to `hits`. Only the hero's place and the brief
// invulnerability change: the key, open gates, a carried weight and stomped enemies all stay as
// they were.
void K1Flow::respawn() {
  if (!hero) return;
  hero->put(checkpoint);
  hurt_time = K1Hero::INVULNERABLE;
  ++hits;
}

void K1Flow::physics_process(double dt) {
  if (frozen || !hero) return;
  time += dt;
  hurt_time = std::max(0.0, hurt_time - dt);

  const eng::Input& input = get_tree()->service<eng::Input>();
  float axis = automated ? manual_axis : K1Hero::key_axis(input);
  bool jump = automated ? manual_jump : K1Hero::key_jump(input);
  // Cleared every step, so a driver's jump lasts one step and must be set again for the next.
  manual_jump = false;
  if (completed) {
    axis = 0;
    jump = false;
  }
  // A small or zero axis keeps the last direction, which hit uses to throw the hero backwards.
  if (std::abs(axis) > 0.1f) facing = axis > 0 ? 1 : -1;

  // Both values must be read before the move: update_springs needs the old floor state to
  // recognise a landing, and tick_enemy needs the old feet to tell a stomp from a side touch.
  const bool was_on_floor = hero->body().is_on_floor();
  last_feet = hero->feet();
  hero->move(axis, jump, was_on_floor, dt, 9, WIDTH - 9);
  update_springs(dt, was_on_floor);

  const Vec2 feet = hero->feet();
  if (feet.y > FALL_LIMIT) respawn();
  // Jumping through a zone does not set the checkpoint; the hero has to be standing in it.
  if (hero->body().is_on_floor()) {
    for (const Zone& z : CHECKPOINTS) {
      if (feet.x > z.x0 && feet.x < z.x1) checkpoint = z.checkpoint;
    }
  }
  // Reads the feet afresh, because a respawn just above may have moved the hero.
  if (!key_taken && hero->feet().distance_to(KEY_POINT) <= KEY_REACH) {
    key_taken = true;
    key_sprite->visible = false;
    events.push("key");
  }
  for (Enemy& e : enemies) tick_enemy(e, dt);

  hero->animate(time, axis, facing, hurt_time);
  update_view(dt);
  queue_redraw();
}

// An inflating awning rises 14 px at 18 px per second, about 0.8 s, from y 222 to 208.
void K1Flow::update_springs(double dt, bool was_on_floor) {
  eng::CharacterBody2D& body = hero->body();
  const bool landed = body.is_on_floor() && !was_on_floor;
  const Vec2 feet = hero->feet();
  for (Spring& s : springs) {
    const float goal = s.active ? s.base_y - 14 : s.base_y;
    s.top = static_cast<float>(eng::move_toward(s.top, goal, 18.0 * dt));
    // The solid is 5 px thick and placed by its centre, hence half of that below the top.
    s.body->position.y = s.top + 2.5f;
    s.sprite->position.y = s.top - 5;
    // Only a landing bounces, so a hero already standing there while the awning inflates is just
    // lifted. The 6 px window around the top rules out landings on the crate or pit floor beneath
    // it.
    if (s.active && landed && feet.x >= s.x - 2 && feet.x <= s.x + s.w + 2 && std::abs(feet.y - s.top) <= 6) {
      body.velocity.y = BOUNCE;
      events.push("bounce");
    }
  }
}

// Moves one enemy, picks its frame, then tests it against the hero. A stomped enemy stays in the
// list but is skipped from then on.
void K1Flow::tick_enemy(Enemy& e, double dt) {
  if (!e.active) return;
  e.timer += dt;
  if (e.kind == "crab" || e.kind == "snail") {
    e.feet.x += e.speed * e.dir * static_cast<float>(dt);
    // The clamp puts the enemy exactly on its limit, so the next step brings it back inside. Left
    // beyond the limit, it could meet this test again and flip back and forth.
    if (std::abs(e.feet.x - e.home.x) >= e.span) {
      e.dir = -e.dir;
      e.feet.x = std::clamp(e.feet.x, e.home.x - e.span, e.home.x + e.span);
    }
  } else if (e.kind == "bee") {
    // Worked out from home and the shared clock, not added up, so the path cannot drift. The first
    // bee ranges over x 855 to 945 and y 151 to 177.
    e.feet = e.home + Vec2(static_cast<float>(std::sin(1.3 * time)) * e.span, static_cast<float>(std::sin(2.5 * time)) * 13);
  } else if (e.kind == "snake") {
    // Rests for most of a 2.8 s cycle, then lunges to the right and back between 1.7 and 2.1 s. At
    // 1.9 s the sine peaks and the feet are 28 px from home, at x 1723.
    const double phase = std::fmod(e.timer, 2.8);
    e.attack = phase > 1.7 && phase < 2.1;
    e.feet = e.home;
    if (e.attack) e.feet.x += static_cast<float>(28 * std::sin((phase - 1.7) / 0.4 * eng::PI));
  } else if (e.kind == "cake") {
    // The strike runs from 1.8 to 2.15 s of a 2.7 s cycle. The reddish tint below starts at 1.4 s,
    // which gives the player 0.4 s of warning.
    const double phase = std::fmod(e.timer, 2.7);
    e.attack = phase >= 1.8 && phase <= 2.15;
  }

  // Each frame lasts a third of a second, or a sixth for the bee. An attack overrides this and
  // holds frame 1.
  const int step = static_cast<int>(time * (e.kind == "bee" ? 6.0 : 3.0)) % 2;
  e.sprite->set_texture(picture(e.kind + (e.attack || step == 1 ? "_1" : "_0")));
  place_on_feet(*e.sprite, e.feet, e.size);
  if (e.kind == "snake" || e.kind == "cake") {
    e.sprite->modulate = std::fmod(e.timer, 2.7) > 1.4 ? eng::Color::hex("#ffad9c") : eng::Color(1, 1, 1, 1);
  }

  const Vec2 feet = hero->feet();
  const Rect2 hero_box{feet.x - 7.5f, feet.y - 30, 15, 30};
  const Rect2 box = enemy_box(e);
  if (!hero_box.intersects(box)) return;
  eng::CharacterBody2D& body = hero->body();
  // A stomp needs the hero to be falling and to have started the step above the box top plus 8 px.
  // For the crab the top is y 201.6, so feet at 209 count and feet on the ground at 224 do not. It
  // is tested before the hurt check, so it also works while the hero is invulnerable; the cake
  // cannot be stomped.
  if (body.velocity.y > 0 && last_feet.y < box.position.y + 8 && e.kind != "cake") {
    e.active = false;
    e.sprite->visible = false;
    body.velocity.y = STOMP;
    events.push("stomp_" + e.kind);
    return;
  }
  // Crab, snail and bee hurt on any touch, snake and cake only while attacking.
  if (hurt_time <= 0 && ((e.kind != "snake" && e.kind != "cake") || e.attack)) hit(e);
}

// Throws the hero up and away from the way they face: facing right gives a velocity of (-100,
// -190). Setting `hurt_time` keeps a lasting overlap from hitting again on the next step.
void K1Flow::hit(const Enemy& e) {
  hurt_time = K1Hero::INVULNERABLE;
  ++hits;
  hero->body().velocity = {-static_cast<float>(facing) * KNOCK_BACK.x, KNOCK_BACK.y};
  events.push("hit_" + e.kind);
}

const char* K1Flow::hud_text() const {
  if (completed) return "K1 TAMAMLANDI · Çıkış kapısı açıldı. Bu deneme burada biter.";
  // Screens count from 1: x 1200 gives 2.5 + 1, cut to 3. The clamp covers places outside the five
  // screens.
  const int screen = std::clamp(static_cast<int>(hero->feet().x / 480) + 1, 1, 5);
  std::snprintf(hud_buffer_, sizeof hud_buffer_,
                "K1 pazar  %d / 5  |  A/D: yürü  SPACE: zıpla  E: etkileşim  R: lamba  |  Anahtar: %s", screen,
                key_taken ? "var" : "yok");
  return hud_buffer_;
}

void K1Flow::update_view(double dt) {
  // Keeps a 480-px view inside the world, with the camera centre between 240 and 2160.
  const float target = std::clamp(hero->feet().x, 240.0f, WIDTH - 240.0f);
  // The exponential makes the easing independent of the step length; at 60 steps a second it
  // closes about 14 % of the gap each time.
  if (dt > 0) camera->position.x += (target - camera->position.x) * static_cast<float>(1.0 - std::exp(-9.0 * dt));
  camera->position.y = 135;
  // Moving a layer along with the camera makes it seem farther away. Over the camera's full 1920
  // px the far layer passes the view by about 442 px and the middle one by 1056.
  far_layer->position.x = (camera->position.x - 240) * 0.77f;
  mid_layer->position.x = (camera->position.x - 240) * 0.45f;
  for (size_t i = 0; i < balances.size(); ++i) {
    Balance& b = balances[i];
    b.beam->rotation = b.open ? 0.0f : 0.08f;
    // Lifts the picture from 140 to 50 at 90 px per second, so opening takes one second.
    b.gate->position.y = static_cast<float>(eng::move_toward(b.gate->position.y, b.open ? 50.0 : 140.0, 90.0 * dt));
    if (carrying == static_cast<int>(i)) b.weight->position = hero->feet() + Vec2(-6, -46);
  }
  hud_line_ = hud_text();
  // The label is set and measured again only when the line has changed.
  if (hud_line_ != hud->text()) {
    hud->set_text(hud_line_);
    hud->set_size(hud->get_minimum_size());
  }
}

// Covers every `terrain` rectangle with a cap row up to 20 px high and body rows of up to 40 below
// it; a 20 px shelf is all cap. The art has four source pixels to each world pixel, so a cut tile
// shows part of the picture and is not squeezed: the 808 px ground ends in an 8 px column using 32
// source pixels.
void K1Flow::draw(eng::Canvas& canvas) {
  if (!pictures_) return;
  const auto& left = picture("terrain_left");
  const auto& mid = picture("terrain_mid");
  const auto& right = picture("terrain_right");
  const auto& body = picture("terrain_body");
  for (const Rect2& r : terrain) {
    const float end = r.end().x;
    for (float x = r.position.x; x < end; x += 32) {
      const float w = std::min(32.0f, end - x);
      // A 96 px shelf gets left, middle and right. The first column is always the left cap, even
      // if it is also the last.
      const auto& cap = x == r.position.x ? left : (x + 32 >= end ? right : mid);
      const float cap_h = std::min(20.0f, r.size.y);
      canvas.draw_texture_region(cap, {x, r.position.y, w, cap_h}, {0, 0, 4 * w, 4 * cap_h});
      for (float y = r.position.y + cap_h; y < r.end().y; y += 40) {
        const float h = std::min(40.0f, r.end().y - y);
        canvas.draw_texture_region(body, {x, y, w, h}, {0, 0, 4 * w, 4 * h});
      }
    }
  }
  for (int i = -1; i <= 16; ++i) {
    // Wraps negative numbers too: -1 becomes 7, which picks entry 1, flowers_b.
    const int pick = FLOWER_ORDER[static_cast<size_t>((i % 8 + 8) % 8)];
    canvas.draw_texture_rect(picture(FLOWERS[static_cast<size_t>(pick)]), {160.0f * i, 250, 160, 40});
  }
}

}  // namespace noralune
