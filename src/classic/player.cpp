/*
 * Runs the heroine's physics step: input and timers shape her velocity, move_and_slide() moves
 * her, then stage limits, hazards and animation follow. She is either free or attached to a gum
 * track; while attached, the step goes to city_step() and ends there, so jumps, breath refill and
 * balloons pause. Bubble, wings, glide and gum all draw on the same breath, and check_exhaustion()
 * ends the bubble and the glide once it is empty. Her position is the feet point when free but the
 * grip point on the gum when attached. Calls that need the classic host go through classic(),
 * which may return null.
 */
#include "src/classic/player.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/polygon_2d.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/math/math_util.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "engine/text/font.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/bubble_rule.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/input_facade.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/reference_art.hpp"
#include "src/forest/forest_hooks.hpp"

namespace noralune {

namespace {

using eng::move_toward;

// --- Movement --------------------------------------------------------------------------------------
constexpr float TOFFEE_RUN = 0.55f;   // share of the run speed while toffee slows her
constexpr float CARAMEL_RUN = 0.75f;  // while caramel slows her (toffee wins)
constexpr float WIND_APPROACH = 240.0f;  // per second, toward the wind's vertical push
constexpr float BALLOON_RISE = -95.0f;   // target vertical velocity with jump held
constexpr float BALLOON_SINK = 32.0f;    // without
constexpr float BALLOON_CEILING = 30.0f; // above this y she rises no further
constexpr float BALLOON_APPROACH = 420.0f;
constexpr float TOP_MARGIN = 40.0f;      // below `top` in stage 4-1 and on stage 1-2
constexpr float SIDE_MARGIN = 12.0f;     // `left_limit` default and the right edge margin
constexpr Vec2 FEET_BOX_OFFSET{-7, -29};
constexpr Vec2 FEET_BOX_SIZE{14, 29};
constexpr float WALKING = 5.0f;  // faster than this on the floor counts as walking

// --- Bubble and breath -------------------------------------------------------------------------------
constexpr double DRAIN_BASE = 6.0;  // breath per second while holding a bubble of size 0 ...
constexpr double DRAIN_SIZE = 7.0;  // ... plus this times its size
constexpr double REFILL_FLOOR = 25.0;
constexpr double REFILL_AIR = 9.0;
constexpr double HEAVY_BUBBLE = 0.3;  // from this size the bubble slows her fall
constexpr double ACTION_FLASH = 0.24;
constexpr float POP_LAUNCH = -250.0f;
constexpr float PERFECT_LAUNCH = -365.0f;
constexpr double SWEET_START = 1.15;
constexpr double SWEET_SPAN = 0.3;

// The bubble window: radius base + growth x size, larger with the yellow effect in Candy Forest.
struct WindowShape {
  double base;
  double growth;
};
// At full size this gives a radius of 18 + 36 = 54, against 26 + 105 = 131 for the other window.
constexpr WindowShape FOREST_WINDOW{18.0, 36.0};
constexpr WindowShape OTHER_WINDOW{26.0, 105.0};
constexpr double YELLOW_WINDOW = 1.35;

// --- Gum tracks ----------------------------------------------------------------------------------------
constexpr float CEILING_HALF = 15.0f;  // from her body centre to the gum, under a ceiling
constexpr float WALL_HALF = 7.5f;      // on a wall
constexpr float GRIP_REACH = 4.5f;
constexpr float GRIP_OVERHANG = 2.0f;  // beyond either end of the segment
constexpr float GRIP_PUSH = 0.3f;      // how hard she must push into a wall
constexpr float CEILING_GRIP_FALL = 40.0f;
constexpr float WALL_KICK = 150.0f;
constexpr float WALL_JUMP = -230.0f;
constexpr float CEILING_DROP = 40.0f;
constexpr float LINK_REACH = 35.0f;  // linked tracks this near add their normal to the escape
constexpr float ESCAPE_ANCHOR = 9.0f;
constexpr float TRAIL_SPACING = 3.0f;
constexpr int FREE_SPOT_STEPS = 64;
constexpr float FREE_SPOT_LIFT = 15.05f;  // the test box's centre above a candidate feet point

// --- Animation -----------------------------------------------------------------------------------------
struct FrameSet {
  std::string_view name;
  // Only the first `count` entries are frames; the remaining ones are zero filler and must not be
  // shown.
  std::array<int, 8> frames;
  int count;
};
constexpr std::array<FrameSet, 7> FRAME_SETS{{
    {"idle", {0, 1, 2, 3}, 4},
    {"walk", {4, 5, 6, 7, 8, 9, 10, 11}, 8},
    {"jump_up", {12}, 1},
    {"jump_down", {13}, 1},
    {"blow", {14}, 1},
    {"hurt", {15}, 1},
    {"ride", {16}, 1},
}};

const FrameSet& frame_set(std::string_view name) {
  for (const FrameSet& s : FRAME_SETS) {
    if (s.name == name) return s;
  }
  // An unknown name falls back to the idle set, so callers always get a set with at least one
  // frame.
  return FRAME_SETS[0];
}

// --- Drawing -------------------------------------------------------------------------------------------
constexpr std::array<std::string_view, 3> BALLOON_COLOURS{"62b8ff", "ffd84a", "6fd97f"};
constexpr std::string_view BALLOON_DARK = "301628";
constexpr std::string_view BALLOON_STRING = "5a3a55";
constexpr double BALLOON_BLINK = 3.0;  // the last seconds of a flight blink
constexpr int RING_SEGMENTS = 48;

// Zero counts as positive, so the result is always -1 or 1 and can be used as a mirror scale.
float sign_of(float v) { return v < 0.0f ? -1.0f : 1.0f; }

}  // namespace

// The origin is at her feet: the collision box is shifted up by half its height so that its lower
// edge lies on the position.
Player::Player() : eng::CharacterBody2D("Player") {
  set_collision_layer(BODY_LAYER);
  set_collision_mask(BODY_MASK);
  set_box_size(BODY_SIZE);
  set_box_offset({0, -BODY_SIZE.y * 0.5f});
  z_index = StageLayers::ACTOR_LAYER;
}

Player::~Player() = default;

// Null when there is no host or when the host is of another type, so callers test the result
// before using it.
Game* Player::classic() const { return dynamic_cast<Game*>(game); }

// --- Small questions about the stage --------------------------------------------------------------------

CityEconomy* Player::live_economy() const {
  // A non-null result also proves that classic() is non-null. own_time_rate(), run() and
  // bubble_seconds_left() rely on this when they use classic() without a test of their own.
  if (!game || !game->economy_enabled()) return nullptr;
  Game* g = classic();
  return g ? g->economy.get() : nullptr;
}

// Without a live economy no effect is active, so the code that asks for one needs no stage test.
bool Player::effect(std::string_view key) const {
  CityEconomy* economy = live_economy();
  return economy && economy->has(key);
}

bool Player::carrying() const {
  Game* g = classic();
  return g && StageHost::alive(g->carried);
}

bool Player::in_city() const { return game && Levels::city_world(game->chapter); }

bool Player::in_forest() const { return game && game->is_forest(); }

bool Player::on_stage_1_2() const {
  if (!in_forest()) return false;
  Game* g = classic();
  return g && Levels::canopy_stage(g->chapter, g->stage);
}

// Depends on the bubble still being blown: once hold_bubble() clears `bubbling`, the ride ends and
// fly() goes back to gravity within the same step.
bool Player::riding_wind() const { return game && Levels::wind_world(game->chapter) && bubbling && bubble_size >= RIDE_SIZE; }

// Judged by the normal, not by the segment: a normal of (0, 1) makes a ceiling, (1, 0) makes a
// wall.
bool Player::is_ceiling(const GumTrack& t) { return std::fabs(t.normal.y) > 0.5f; }

// Any index outside the track list means "no link", so an end without a neighbour can hold a
// negative number.
bool Player::has_track(int index) const {
  return game && index >= 0 && index < static_cast<int>(game->data.tracks.size());
}

void Player::learn_hint(std::string_view id) const {
  if (Prefs* prefs = Prefs::instance()) prefs->learn_hint(id);
}

// Stage 1-2's bottle and vehicles are not built yet: no bottle takes her and no vehicle carries
// her. The hooks stay at their places in the step so the stage 1-2 controller only has to answer
// them. Presses go to the forest world controller through the forest's hooks.
bool Player::bottle_moves(double dt) {
  Game* g = classic();
  return g && ForestHooks::bottle_moves(*g, *this, dt);
}

bool Player::vehicle_carries() const {
  const Game* g = classic();
  return g && ForestHooks::vehicle_carries(*g);
}

bool Player::forest_interact() {
  Game* g = classic();
  return g && ForestHooks::interact(*g);
}

bool Player::forest_consumes() const {
  const Game* g = classic();
  // Without a classic host the press counts as consumed.
  return !g || ForestHooks::consumes_bubble_on_interact(*g);
}

// --- Movement ------------------------------------------------------------------------------------

Vec2 Player::up_dir() const { return attached() ? track->normal : Vec2{0, -1}; }

// Measures from the feet when she is free and from the gum when attached, along the direction her
// head points, so the same distance reaches the same part of her body in both cases.
Vec2 Player::body_point(float distance) const { return position + up_dir() * distance; }

void Player::pop_balloons() {
  balloon_time = 0.0;
  if (game) game->sfx("pop");
  queue_redraw();
}

// --- Bubble and breath ---------------------------------------------------------------------------

bool Player::bubble_available() const { return breath > 0.0 && bubble_cooldown <= 0.0; }

// Ends every bubble state at once and starts the recovery time, during which bubble_available()
// stays false even if breath has returned. It does not go through pop(), so running dry gives no
// launch. The sound is tied to the cooldown so that a repeated call stays silent.
void Player::exhaust_bubble() {
  if (bubble_cooldown <= 0.0 && game) game->sfx("pop");
  bubble_cooldown = BUBBLE_RECOVERY;
  bubbling = false;
  bubble_size = 0.0;
  bubble_age = 0.0;
  gliding = false;
  close_window();
  if (bubble_art) bubble_art->visible = false;
}

// Empty breath alone does nothing here; there must be a bubble, a lingering window or a glide to
// end. Wings that use up the breath without a bubble therefore start no recovery time.
void Player::check_exhaustion() {
  if (breath <= 0.0 && (bubbling || window_hold > 0.0 || gliding)) exhaust_bubble();
}

// Reads bubble_size and bubble_age, so the caller must clear the bubble only afterwards. The
// launch replaces the vertical velocity instead of adding to it, which makes it equally strong
// from a fall and from a rise.
void Player::pop() {
  if (!game) return;
  if (Levels::wind_world(game->chapter) && bubble_size >= RIDE_SIZE) {
    if (sweet_spot()) {
      velocity.y = PERFECT_LAUNCH;
      pop_boosts += 1;
      game->toast("perfect_pop");
    } else {
      velocity.y = POP_LAUNCH;
    }
  }
  game->sfx("pop");
}

// Opens at the start of each full second of bubble age, but not before 1.15. The first chance is
// therefore short, from 1.15 to 1.3, and the next ones run from 2.0 to 2.3, 3.0 to 3.3 and so on.
bool Player::sweet_spot() const {
  return bubble_age >= SWEET_START && bubble_age - std::floor(bubble_age) < SWEET_SPAN;
}

// Predicts the time until breath runs out in two phases: a rising drain while the bubble grows,
// then a constant one at full size. With 100 breath, a new bubble and no extras, growth takes 1 /
// 0.72 = 1.39 s and costs about 13.2 breath; the other 86.8 last 6.7 s at 13 per second, so the
// answer is about 8.1 s. Infinity means that no end is in sight.
double Player::bubble_seconds_left() const {
  constexpr double INF = std::numeric_limits<double>::infinity();
  if (!bubbling || !bubble_available() || effect("breath")) return INF;
  const bool wing_flight = wings && game && game->controls && game->controls->jump_held();
  // These are the same rates that fly() and glide() take from the breath, so the forecast has to
  // change together with them.
  const double extra = (wing_flight ? WING_BREATH : 0.0) + (gliding ? GLIDE_BREATH : 0.0);
  const double rate = DRAIN_BASE + DRAIN_SIZE * bubble_size + extra;
  const double to_full = std::max(0.0, (1.0 - bubble_size) / BUBBLE_GROWTH);
  // While the bubble grows the drain rises by 7 x 0.72 = 5.04 per second.
  const double rise = DRAIN_SIZE * BUBBLE_GROWTH;
  const double needed = rate * to_full + rise * 0.5 * to_full * to_full;
  double t = 0.0;
  if (breath < needed) {
    // Breath ends during growth: solves rate x t + rise / 2 x t² = breath for the positive t.
    t = (-rate + std::sqrt(rate * rate + 2.0 * rise * breath)) / rise;
  } else {
    t = to_full + (breath - needed) / (DRAIN_BASE + DRAIN_SIZE + extra);
  }
  if (live_economy()) t /= classic()->player_time_rate();  // real seconds
  return t;
}

bool Player::bubble_warning() const {
  return bubbling && bubble_available() && bubble_seconds_left() <= WARNING_SECONDS;
}

// Swings between 0 and 1 with the bubble's age, so the pulse begins at the same phase for every
// bubble.
double Player::bubble_warning_pulse() const { return 0.5 + 0.5 * std::sin(bubble_age * eng::TAU * WARNING_PULSE); }

bool Player::shielded() const { return bubble_available() && bubbling && bubble_size > 0.1; }

// A lingering window keeps the size the bubble had at release and shrinks only during its last
// WINDOW_CLOSE seconds, in step with the time left. A full forest bubble with the yellow effect
// reaches 54 x 1.35 = 72.9.
float Player::window_radius() const {
  if (!bubble_available()) return 0.0f;
  const bool forest = in_forest();
  const WindowShape& shape = forest ? FOREST_WINDOW : OTHER_WINDOW;
  const double power = forest && effect("yellow") ? YELLOW_WINDOW : 1.0;
  if (bubbling) return static_cast<float>((shape.base + shape.growth * bubble_size) * power);
  if (window_hold > 0.0) {
    return static_cast<float>((shape.base + shape.growth * window_size) * std::min(1.0, window_hold / WINDOW_CLOSE) * power);
  }
  return 0.0f;
}

bool Player::window_open() const { return bubble_available() && (bubbling || window_hold > 0.0); }

// The share of the linger time still to run, from 1 down to 0; it is 0 while she blows because
// nothing is running out then.
double Player::window_left() const { return bubbling ? 0.0 : window_hold / WINDOW_LINGER; }

void Player::close_window() {
  window_hold = 0.0;
  window_size = 0.0;
}

// The number only picks a base pose: 0 to 3 walk, 4 and 5 jump, anything higher idle. The tests
// after it run from weakest to strongest, so hurt wins over ride, and ride wins over blow.
void Player::set_frame(int f) {
  std::string_view name = f < 4 ? "walk" : f < 6 ? (velocity.y < 0.0f ? "jump_up" : "jump_down") : "idle";
  if (bubbling && is_on_floor()) name = "blow";
  if (in_city() && action_flash > 0.0 && !attached()) name = "blow";
  if (riding_wind()) name = "ride";
  if (invincible > 1.0) name = "hurt";
  animation = name;
  const FrameSet& set = frame_set(name);
  // Walking follows walk_phase, which depends on her speed, and the rest follows the clock. A
  // walk_phase of 9.4 gives 9 % 8 = 1, the second walk frame; sets with a single frame always give
  // 0.
  const int index = name == "walk" ? static_cast<int>(walk_phase) % set.count
                                   : static_cast<int>(animation_time * 3.0) % set.count;
  if (actor) actor->set_frame(set.frames[static_cast<size_t>(index)]);

  if (sprite) {
    sprite->position = {};
    sprite->rotation = 0.0f;
    sprite->scale = {facing, 1.0f};
    if (attached()) {
      const Vec2 n = track->normal;
      // Turns her head along the normal: (0, -1) gives no rotation, (1, 0) a quarter turn and a
      // ceiling's (0, 1) a half turn.
      const float angle = std::atan2(n.x, -n.y);
      sprite->rotation = angle;
      // Compares her own right side, after the rotation, with the direction of travel. Upside down
      // her right side points left, so moving right along a ceiling needs the mirrored sprite.
      sprite->scale = {Vec2::from_angle(angle).dot(segment_dir() * track_move) >= 0.0f ? 1.0f : -1.0f, 1.0f};
    }
  }
  if (wing_art) wing_art->visible = wings;
  if (bubble_art) {
    bubble_art->visible = bubbling && !in_forest() && !attached();
    float opacity = 0.92f;
    if (riding_wind()) {
      bubble_art->position = {0, 40};
      bubble_art->scale = {1, 1};
    } else {
      bubble_art->position = {18.0f * facing, -28.0f};
      const float s = static_cast<float>(0.32 + 0.68 * bubble_size);
      bubble_art->scale = {s, s};
    }
    if (bubbling && bubble_warning()) {
      opacity = static_cast<float>(0.35 + 0.6 * bubble_warning_pulse());
      const float age = static_cast<float>(bubble_age);
      bubble_art->position += Vec2{std::sin(age * 95.0f), std::cos(age * 81.0f)} * 0.9f;
    }
    // Comes after the other cases because it overrides them: the glide shows the ball above her
    // head even where the visibility rule above hides it.
    if (gliding) {
      bubble_art->visible = true;
      bubble_art->position = {0, -62};
      bubble_art->scale = {0.48f, 0.48f};
    }
    bubble_art->modulate.a = opacity;
  }
}

void Player::draw_balloons(eng::Canvas& canvas) const {
  if (balloon_time <= 0.0 || !game) return;
  // Eight slices a second, with the even ones hidden: at 2.9 s the slice is 23 and the balloons
  // show, at 2.8 s it is 22 and they do not.
  if (balloon_time < BALLOON_BLINK && static_cast<int>(balloon_time * 8.0) % 2 == 0) return;
  const float t = static_cast<float>(game->world_clock);
  const Vec2 hand{6.0f * facing, -26.0f};
  for (int i = 0; i < 3; ++i) {
    const float fi = static_cast<float>(i);
    const Color colour = Color::hex(BALLOON_COLOURS[static_cast<size_t>(i)]);
    const Vec2 c{(fi - 1.0f) * 12.0f + 2.0f * std::sin(t * 2.1f + fi),
                 -80.0f + std::fabs(fi - 1.0f) * 7.0f + 1.5f * std::cos(t * 2.6f + fi)};
    canvas.draw_line(hand, c + Vec2{0, 10}, Color::hex(BALLOON_STRING), 1.0f);
    canvas.push_transform(eng::Transform2D::from_parts(c, 0.0f, {1.0f, 1.18f}));
    canvas.draw_circle({}, 8.0f, Color::hex(BALLOON_DARK));
    canvas.draw_circle({}, 7.0f, colour);
    canvas.draw_circle({-2.5f, -3.0f}, 2.0f, Color(1, 1, 1, 0.75f));
    canvas.pop_transform();
    const std::array<Vec2, 3> knot{c + Vec2{-2, 9}, c + Vec2{2, 9}, c + Vec2{0, 6}};
    canvas.draw_colored_polygon(knot, colour.darkened(0.2f));
  }
  Prefs* prefs = Prefs::instance();
  if (!prefs || !prefs->font) return;
  // Rounding up keeps the count at 1 or more until the flight is over.
  const std::string seconds = std::to_string(static_cast<int>(std::ceil(balloon_time)));
  eng::TextStyle style;
  style.size = 10.0f;
  style.color = Color::hex(BALLOON_DARK);
  // The measured width centres the number on her: it sits in a box 24 wide that starts 12 to the
  // left.
  const float width = prefs->font->string_width(seconds, style.size);
  canvas.draw_text(prefs->font, {-12.0f + (24.0f - width) * 0.5f, -100.0f}, seconds, style);
}

// --- Gum tracks ------------------------------------------------------------------------------------

Vec2 Player::segment_dir() const { return attached() ? (track->points[1] - track->points[0]).normalized() : Vec2{}; }

float Player::track_length() const { return attached() ? track->points[0].distance_to(track->points[1]) : 0.0f; }

// Runs in both states: on the gum it is her whole step, off the gum it only handles the bubble
// button.
void Player::city_step(double dt) {
  if (!game || !game->controls) return;
  if (attached()) {
    attached_step(dt);
  } else {
    city_press();
  }
}

// One press does one thing. Throwing a carried enemy comes first; the shop gets its chance only
// when nothing can be captured, and the city bubble takes what is left.
void Player::city_press() {
  if (!game->controls->bubble_pressed()) return;
  action_flash = ACTION_FLASH;
  if (carrying()) {
    game->throw_enemy();
    return;
  }
  CityEconomy* economy = live_economy();
  if (!game->capture_target() && economy && economy->open()) return;  // a shop has opened
  if (Game* g = classic()) g->blow_city_bubble();
}

// Stands in for the free step, so it must advance the animation, set the frame and close the input
// frame itself. Letting go with the bubble button drops her with no velocity, while a jump gives
// her some.
void Player::attached_step(double dt) {
  InputFacade& controls = *game->controls;
  const float axis = controls.axis();
  if (controls.bubble_pressed()) {
    action_flash = ACTION_FLASH;
    game->burst(position);
    detach({});
    game->sfx("pop");
  } else if (controls.jump_pressed()) {
    // The argument is built before detach() clears the track. From a ceiling she keeps her
    // sideways run and drops; from a wall she is kicked away along the normal and upward.
    detach(is_ceiling(*track) ? Vec2{axis * speed, CEILING_DROP} : track->normal * WALL_KICK + Vec2{0, WALL_JUMP});
    game->sfx("jump");
  } else {
    ride_track(dt);
  }
  if (attached()) {
    const bool moving = std::fabs(axis) > 0.1f;
    animation_time += dt;
    if (moving) walk_phase += dt * WALK_FPS;
    set_frame(moving ? 0 : 6);
  } else {
    set_frame(4);
  }
  controls.end_frame();
  queue_redraw();
}

// Returns 1 for up, -1 for down and 0 for neither. Later tests override earlier ones, so a down
// key or the on-screen joystick held down wins over a gamepad. No key is read for up, since a
// sideways push already climbs.
int Player::stick_up() const {
  int up = 0;
  if (eng::SceneTree* tree = get_tree()) {
    eng::Input& input = tree->service<eng::Input>();
    for (int device : input.get_connected_joypads()) {
      const float y = input.get_joy_axis(device, eng::JoyAxis::LEFT_Y);
      if (std::fabs(y) > STICK_DEAD_ZONE) up = y > 0.0f ? -1 : 1;
      if (input.is_joy_button_pressed(device, eng::JoyButton::DPAD_UP)) up = 1;
      if (input.is_joy_button_pressed(device, eng::JoyButton::DPAD_DOWN)) up = -1;
    }
    if (input.is_physical_key_pressed(eng::Key::S) || input.is_physical_key_pressed(eng::Key::DOWN)) up = -1;
  }
  // Touch players climb down with the on-screen joystick.
  if (game && game->controls && game->controls->joystick_y() > STICK_DEAD_ZONE) up = -1;
  return up;
}

// Returns true when she has let go; the track is gone then, and the caller must not go on riding
// it.
bool Player::release_if_salted() {
  if (!game->gum_salted(position)) return false;
  detach({});
  if (Game* g = classic()) g->salt_dries += 1;
  game->toast("city_salted");
  return true;
}

// Moves her along the segment by the distance track_s, measured from points[0]. Every way off the
// track returns at once, because the code after it assumes that she is still on this segment.
void Player::ride_track(double dt) {
  if (!attached() || !game || !game->controls) return;
  // A copy, because detach(), land() and turn_corner() clear or replace the track while its fields
  // may still be needed.
  const GumTrack t = *track;
  const bool ceiling = is_ceiling(t);

  float axis = game->controls->axis();
  // A recovery track uses the mirrored sideways input, even on a wall, and skips the climbing
  // rules.
  if (t.recovery) {
    axis = -axis;
  } else if (!ceiling) {
    // On a wall any sideways push climbs; down on the stick or keys descends.
    const int v = stick_up();
    const float climb = v != 0 ? static_cast<float>(v) : std::fabs(axis) > 0.1f ? 1.0f : 0.0f;
    const float dir_y = segment_dir().y;
    // Turns "up" into a direction along the segment. If the segment runs downward, climbing must
    // reduce track_s: climb 1 with dir_y 1 gives an axis of -1.
    const float u = dir_y > 0.0f ? -1.0f : 1.0f;
    axis = climb * u;
  }

  float step = 0.0f;
  if (std::fabs(axis) > 0.1f) {
    // Kept while she stands still, so the sprite goes on facing the way she last moved.
    track_move = sign_of(axis);
    const double k = classic() ? classic()->legacy_player_speed() : 1.0;
    step = static_cast<float>(axis * TRACK_SPEED * k * dt);
  }
  track_s += step;
  (ceiling ? ceiling_distance : wall_distance) += std::fabs(step);

  // Holding on costs breath even without moving. Nothing refills it here, since hold_bubble() does
  // not run while she is attached.
  breath = std::max(0.0, breath - dt * t.breath_rate.value_or(static_cast<float>(TRACK_BREATH)));
  if (breath <= 0.0) {
    detach({});
    game->toast("gum_dry");
    return;
  }
  // Tested at the old position before she moves and again at the new one below, so she cannot stay
  // on a salted spot or step onto one.
  if (release_if_salted()) return;

  const float length = track_length();
  if (step > 0.0f && track_s >= length) {
    // The step stops exactly at the end, and whatever would go beyond it is dropped when she turns
    // the corner. A linked track comes before a landing; with neither, she just stays at the end.
    track_s = length;
    if (has_track(t.next)) {
      turn_corner(t.next, 0.0f);
      return;
    }
    if (t.end == TrackEnd::Top) {
      land(t.land_end);
      return;
    }
  }
  if (step < 0.0f && track_s <= 0.0f) {
    track_s = 0.0f;
    if (has_track(t.previous)) {
      turn_corner(t.previous, 1.0f);
      return;
    }
    if (t.start == TrackStart::Floor) {
      land(t.land_start);
      return;
    }
  }
  track_s = std::clamp(track_s, 0.0f, length);
  position = t.points[0] + segment_dir() * track_s;

  if (trail.empty() || trail.back().p.distance_to(position) > TRAIL_SPACING) trail.push_back({position, game->world_clock});
  const double now = game->world_clock;
  // The dots are added in time order, so everything before the first young one is too old and can
  // be erased in one cut.
  auto young = std::find_if(trail.begin(), trail.end(), [now](const TrailDot& d) { return now - d.t <= TRAIL_LIFE; });
  trail.erase(trail.begin(), young);

  release_if_salted();
}

// Enters the new segment at 0 when coming from its previous side and at its full length when
// coming back from its next side. The track has to be replaced first, since track_length() and
// segment_dir() read it.
void Player::turn_corner(int index, float end_fraction) {
  if (!has_track(index)) return;
  track = game->data.tracks[static_cast<size_t>(index)];
  track_s = track_length() * end_fraction;
  position = track->points[0] + segment_dir() * track_s;
  corner_turns += 1;
  game->burst(position);
}

// Changes her position from the grip point back to the feet point. Without an anchor, free_spot()
// searches upward from the landing point. The cooldown keeps try_attach() from gripping the same
// gum again at once.
void Player::land(Vec2 point) {
  track.reset();
  velocity = {};
  position = free_spot(point);
  stick_cooldown = LAND_COOLDOWN;
  coyote = 0.0;
  if (sprite) sprite->rotation = 0.0f;
}

// Finds a free place for her body beside the gum before giving back control. The normal and the
// links are read first because the reset clears them; calling this while she is free does nothing.
void Player::detach(Vec2 v) {
  if (!attached()) return;
  const Vec2 n = track->normal;
  // Turns the grip point into a feet point. Under a ceiling, feet 31 below the gum put the centre
  // of the test box about 16 below it; on a wall, the box is 15 out and level with the grip.
  const Vec2 feet = n.y > 0.5f ? position + Vec2{0, 31} : position + n * 15.0f + Vec2{0, 15};
  Vec2 escape = n;
  // Near a corner the neighbour's surface is in the way too, so its normal bends the search away
  // from both. A wall normal of (1, 0) beside a ceiling normal of (0, 1) gives an escape of (1,
  // 1).
  for (int link : {track->previous, track->next}) {
    if (!has_track(link)) continue;
    const GumTrack& linked = game->data.tracks[static_cast<size_t>(link)];
    if (linked.points[0].distance_to(position) <= LINK_REACH || linked.points[1].distance_to(position) <= LINK_REACH) {
      escape += linked.normal;
    }
  }
  // The point from which a place must be reachable: 15 out from the gum, moved 9 further along the
  // linked normals. In the corner above this is the grip point plus (15, 9).
  const Vec2 anchor = position + n * 15.0f + (escape - n) * ESCAPE_ANCHOR;
  track.reset();
  position = free_spot(feet, escape, anchor);
  velocity = v;
  stick_cooldown = DETACH_COOLDOWN;
  coyote = 0.0;
  // jump() does not run on the gum, so an old buffer or coyote time would not have expired;
  // cleared, they cannot cause a second jump.
  jump_buffer = 0.0;
  if (std::fabs(v.x) > 1.0f) facing = sign_of(v.x);
  if (sprite) sprite->rotation = 0.0f;
}

// Tries feet points at growing distances from the wanted one, up to 64 units, and returns the
// first where her body fits. With an anchor, the place must also be in a clear line from it, so
// she is never put on the far side of a wall. Her own body is excluded from the queries, or it
// could block the search itself.
Vec2 Player::free_spot(Vec2 point, Vec2 escape, std::optional<Vec2> anchor) const {
  eng::PhysicsWorld2D* w = world();
  if (!w) return point;  // outside a tree there is nothing to test against
  const eng::PhysicsBody2D* self[] = {this};
  const eng::QueryFilter filter{.mask = BODY_MASK, .exclude = self};
  std::vector<eng::ShapeHit> hits;
  auto fits = [&](Vec2 feet) {
    const auto box = eng::QueryShape::rectangle(BODY_SIZE, eng::Transform2D::translation(feet - Vec2{0, FREE_SPOT_LIFT}));
    return w->intersect_shape(box, hits, filter) == 0;
  };
  // The ray from the anchor must stay clear; one that starts inside a solid never is.
  const bool anchor_buried = anchor && w->intersect_shape(eng::QueryShape::circle(*anchor, 0.0f), hits, filter) > 0;
  auto reachable = [&](Vec2 feet) {
    return !anchor || (!anchor_buried && !w->cast_ray(*anchor, feet - Vec2{0, 15}, filter));
  };
  for (int k = 0; k <= FREE_SPOT_STEPS; ++k) {
    const float f = static_cast<float>(k);
    // With an anchor: along the whole escape, then only sideways, then only vertically. Without
    // one: straight up and the two upward diagonals. At distance 0 all three are the wanted point.
    const std::array<Vec2, 3> candidates =
        anchor ? std::array<Vec2, 3>{point + escape * f, point + Vec2{escape.x * f, 0}, point + Vec2{0, escape.y * f}}
               : std::array<Vec2, 3>{point + Vec2{0, -f}, point + Vec2{-f, -f}, point + Vec2{f, -f}};
    for (Vec2 c : candidates) {
      if (reachable(c) && fits(c)) return c;
    }
  }
  // Nowhere fits: back where she last stood free, never inside a solid.
  return last_free_position;
}

// Grips the first track in list order that passes every test, so the order of the level data
// decides where two tracks meet. A cooldown or nearly empty breath blocks the grip, so she cannot
// catch gum that she would have to leave at once.
void Player::try_attach() {
  if (!game || !game->controls) return;
  if (!gum || stick_cooldown > 0.0 || breath <= 1.0) return;
  const Vec2 centre = position + Vec2{0, -BODY_SIZE.y * 0.5f};
  const float axis = game->controls->axis();
  for (const GumTrack& t : game->data.tracks) {
    const bool ceiling = is_ceiling(t);
    const Vec2 a = t.points[0];
    const float length = a.distance_to(t.points[1]);
    // A track without length has no direction, and the division below would fail.
    if (length <= 0.0f) continue;
    const Vec2 dir = (t.points[1] - a) / length;
    // The normal points from the gum to her, so going back along it from her centre gives the
    // place where her body would touch.
    const Vec2 contact = centre - t.normal * (ceiling ? CEILING_HALF : WALL_HALF);
    const float along = (contact - a).dot(dir);
    const float s = std::clamp(along, 0.0f, length);
    const Vec2 nearest = a + dir * s;
    if (contact.distance_to(nearest) > GRIP_REACH || along < -GRIP_OVERHANG || along > length + GRIP_OVERHANG) continue;
    // A ceiling holds her only while she rises or falls no faster than 40. A wall needs a push
    // toward it: with a normal of (1, 0) the wall is on her left, and the axis must be -0.3 or
    // less.
    if (ceiling ? velocity.y > CEILING_GRIP_FALL : axis * -t.normal.x < GRIP_PUSH) continue;
    if (game->gum_salted(nearest)) continue;
    track = t;
    track_s = s;
    track_move = 1.0f;
    gum_climbs += 1;
    velocity = {};
    // From here on the position means the grip point; detach() and land() turn it back into a feet
    // point.
    position = nearest;
    game->sfx("bubble");
    jump_buffer = 0.0;
    return;
  }
}

void Player::draw(eng::Canvas& canvas) {
  if (!game) return;
  draw_balloons(canvas);
  CityEconomy* economy = live_economy();
  const float clock = static_cast<float>(game->world_clock);
  if (economy && economy->shield > 0) {
    canvas.draw_arc({0, -22}, 26.0f, 0.0f, static_cast<float>(eng::TAU), RING_SEGMENTS, Color(1, 0.35f, 0.42f, 0.85f), 2.5f);
    canvas.draw_circle({0, -22}, 26.0f, Color(1, 0.4f, 0.5f, 0.12f));
  }
  if (economy && economy->has("magnet")) {
    const float r = 30.0f + std::fmod(clock * 40.0f, 30.0f);
    const Color colour(1, 0.6f, 0.2f, 0.5f * (1.0f - (r - 30.0f) / 30.0f));  // grows from 30 to 60 and fades
    canvas.draw_arc({0, -22}, r, 0.0f, static_cast<float>(eng::TAU), RING_SEGMENTS, colour, 1.5f);
  }
  if (gliding) {
    canvas.draw_circle({0, -58}, 20.0f, Color(1, 0.65f, 0.86f, 0.4f));
    canvas.draw_arc({0, -58}, 20.0f, 0.0f, static_cast<float>(eng::TAU), RING_SEGMENTS, Color::hex("ff9bc9"), 2.0f);
    canvas.draw_line({0, -38}, {0, -28}, Color::hex("fff2dc"));
  }
  // Shows the moment when releasing the bubble earns the stronger launch; it uses the same test as
  // pop().
  if (Levels::wind_world(game->chapter) && bubbling && sweet_spot()) {
    canvas.draw_arc({0, 40}, 45.0f, 0.0f, static_cast<float>(eng::TAU), RING_SEGMENTS, Color::hex("fff58f"), 2.0f);
  }
}

// --- Hooks -------------------------------------------------------------------------------------------

void Player::enter_tree() {
  // The art is built only once, so entering a tree again keeps the existing nodes instead of
  // adding a second set.
  if (!sprite) {
    ReferenceArt& art = get_tree()->service<ReferenceArt>();
    auto holder = std::make_unique<eng::Node2D>("Sprite");
    auto wing_piece = art.piece("wings");
    wing_piece->position = {-6, -24};
    wing_piece->visible = false;
    wing_art = holder->add_child(std::move(wing_piece));  // first, so behind her
    actor = holder->add_child(art.hero_sprite());
    sprite = add_child(std::move(holder));
    auto ball = art.piece("gum_ball");
    ball->visible = false;
    bubble_art = add_child(std::move(ball));
  }
  // Gives free_spot() a valid fallback before the first step has recorded one.
  last_free_position = position;
  set_frame(6);
}

// The order matters: timers, then jump and bubble, then the forces, then one move, then the checks
// on the new position. The forces read states set earlier in the same step, and is_on_floor()
// still describes the previous move until move_and_slide() has run.
void Player::physics_process(double dt) {
  if (!game || game->ended || !game->controls) return;
  InputFacade& controls = *game->controls;
  bubble_cooldown = std::max(0.0, bubble_cooldown - dt);  // unscaled
  check_exhaustion();
  if (on_stage_1_2() && bottle_moves(dt)) {
    controls.end_frame();
    return;
  }
  if (effect("breath")) breath = 100.0;

  // Her own time: every dt below is scaled, and velocity stays in world units.
  const double time_rate = own_time_rate();
  dt *= time_rate;
  count_down(dt);
  // A step that starts on the gum ends here, without gravity or collision movement, even if she
  // lets go during it; free movement resumes with the next step.
  if (in_city() && attached()) {
    city_step(dt);
    return;
  }

  float axis = controls.axis();
  if (std::fabs(axis) > 0.1f) facing = sign_of(axis);
  jump(dt);
  if (in_city()) {
    city_step(dt);
  } else {
    press_bubble(dt);
  }
  // Must come before fly(): a release can launch her through pop(), and with the bubble gone fly()
  // applies gravity instead of pulling that launch toward the wind.
  hold_bubble(dt);
  // The test for a downward or zero velocity lets a jump made earlier in this step take her off
  // the vehicle.
  if (on_stage_1_2() && velocity.y >= 0.0f && vehicle_carries()) {
    axis = 0.0f;
    velocity.x = 0.0f;
  }
  run(axis, dt);
  // The gravity is kept because ride_balloons() has to take back exactly what fly() adds.
  const float g = weigh_down();
  const bool jump_held = controls.jump_held();
  fly(axis, g, jump_held, dt);
  ride_balloons(g, jump_held, dt);
  glide(jump_held, dt);
  // Wings and glide have drawn breath since the first check, so a bubble that they emptied ends in
  // this step and not in the next.
  check_exhaustion();

  // She moves time_rate times as far as the world's step.
  move_and_slide(get_tree()->physics_step_seconds() * time_rate);
  keep_in_stage();
  if (fall_or_hazard()) return;
  animate(dt);
  queue_redraw();
  controls.end_frame();
}

double Player::own_time_rate() const { return live_economy() ? classic()->player_time_rate() : 1.0; }

// The glide flag is cleared every step and set again only by glide(), so it never outlasts the
// step in which she glides. Touching the floor gives back the extra jump and the full glide time.
void Player::count_down(double dt) {
  invincible = std::max(0.0, invincible - dt);
  toffee_time = std::max(0.0, toffee_time - dt);
  caramel_slow = std::max(0.0, caramel_slow - dt);
  gliding = false;
  if (is_on_floor()) {
    extra_jump_used = false;
    glide_left = GLIDE_TIME;
  }
  action_flash = std::max(0.0, action_flash - dt);
  // Cuts the remaining time into twelve slices a second and hides the odd ones, which makes six
  // flashes a second; at zero she is always shown.
  if (sprite) sprite->visible = invincible <= 0.0 || static_cast<int>(invincible * 12.0) % 2 == 0;
  stick_cooldown = std::max(0.0, stick_cooldown - dt);
}

// Two short memories make jumps forgiving: the buffer keeps a press made just before landing, and
// the coyote time keeps the ground for a moment after leaving it. A ground jump happens when both
// are running.
void Player::jump(double dt) {
  coyote = is_on_floor() || lift_support > 0.0 ? COYOTE_TIME : std::max(0.0, coyote - dt);
  lift_support = std::max(0.0, lift_support - dt);
  jump_buffer = game->controls->jump_pressed() ? JUMP_BUFFER : std::max(0.0, jump_buffer - dt);
  if (jump_buffer > 0.0 && coyote > 0.0) {  // the ground jump
    velocity.y = JUMP_VELOCITY;
    // Clearing the buffer also stops the double jump test below from using the same press.
    jump_buffer = coyote = lift_support = 0.0;
    game->sfx("jump");
    learn_hint("jump");
  }
  // Waits for the coyote time to end, so a press just after leaving a ledge is still a ground jump
  // and the extra jump stays unused.
  if (jump_buffer > 0.0 && coyote <= 0.0 && !is_on_floor() && !extra_jump_used && effect("double_jump") &&
      velocity.y > DOUBLE_JUMP_LIMIT) {
    velocity.y = DOUBLE_JUMP_VELOCITY;
    jump_buffer = 0.0;
    extra_jump_used = true;
    game->sfx("jump");
    game->burst(position);
    learn_hint("double_jump");
  }
}

void Player::run(float axis, double dt) {
  const double k1 = live_economy() ? classic()->legacy_player_speed() : 1.0;
  const float k2 = toffee_time > 0.0 ? TOFFEE_RUN : caramel_slow > 0.0 ? CARAMEL_RUN : 1.0f;
  velocity.x = static_cast<float>(move_toward(velocity.x, axis * speed * k1 * k2, dt * RUN_ACCELERATION));
}

// Caps the fall speed as well as choosing the gravity, so it must run once per step and before
// fly(). A bubble below size 0.3 changes nothing.
float Player::weigh_down() {
  if (!bubbling || bubble_size < HEAVY_BUBBLE) return GRAVITY;
  velocity.y = std::min(velocity.y, BUBBLE_FALL_CAP);
  return in_forest() ? BUBBLE_GRAVITY_FOREST : BUBBLE_GRAVITY;
}

// Wings set the velocity first, and in the air gravity is then added on top, so each winged step
// ends at the wing velocity plus one step of gravity.
void Player::fly(float axis, float g, bool jump_held, double dt) {
  if (wings && jump_held && breath > 0.0) {
    velocity.y = WING_VELOCITY;
    breath = std::max(0.0, breath - dt * WING_BREATH);
  }
  Game* host = classic();
  if (riding_wind() && host) {
    const Vec2 wind = host->wind_at(position);
    // Replaces what run() worked out, so on the wind there is no acceleration phase and toffee or
    // caramel do not slow her.
    velocity.x = axis * speed + wind.x;
    velocity.y = static_cast<float>(move_toward(velocity.y, wind.y, dt * WIND_APPROACH));
    wind_distance += std::fabs(velocity.x) * dt;
  } else if (!is_on_floor()) {
    velocity.y += g * static_cast<float>(dt);
  }
}

// Starts a flight if one was asked for, then steers the vertical velocity toward a steady rise or
// sink. The start and the first step of a flight happen in the same call.
void Player::ride_balloons(float g, bool jump_held, double dt) {
  CityEconomy* economy = live_economy();
  if (economy && get_tree()->service<eng::Input>().is_action_just_pressed("balloon") && balloon_time <= 0.0 &&
      economy->balloons > 0 && !attached()) {
    economy->balloons -= 1;
    balloon_time = BALLOON_FLIGHT;
    game->sfx("bubble");
  }
  if (balloon_time <= 0.0) return;
  balloon_time = std::max(0.0, balloon_time - dt);
  // Takes back the gravity that fly() added under the same floor test; otherwise it would work
  // against the target velocity.
  if (!is_on_floor()) velocity.y -= g * static_cast<float>(dt);
  float target = jump_held ? BALLOON_RISE : BALLOON_SINK;
  // Near the top the rising target of -95 becomes 0, so she levels out, while the sinking target
  // of 32 stays as it is.
  if (position.y < BALLOON_CEILING) target = std::max(target, 0.0f);
  velocity.y = static_cast<float>(move_toward(velocity.y, target, dt * BALLOON_APPROACH));
  if (balloon_time <= 0.0) pop_balloons();
}

// Works only while she falls with jump held, and each landing refills its time. It limits the fall
// speed without ever raising it, so a slower fall stays slow.
void Player::glide(bool jump_held, double dt) {
  if (!effect("glide") || !jump_held || velocity.y <= 0.0f || is_on_floor() || !bubble_available() || glide_left <= 0.0) {
    return;
  }
  velocity.y = std::min(velocity.y, GLIDE_FALL);
  breath = std::max(0.0, breath - dt * GLIDE_BREATH);
  glide_left = std::max(0.0, glide_left - dt);
  gliding = true;
}

void Player::keep_in_stage() {
  // A stage without a `top` value counts from 0, which puts the line at 40 in the city and on
  // stage 1-2.
  const float line = in_city() || on_stage_1_2() ? game->data.top.value_or(0.0f) + TOP_MARGIN : CEILING_LINE;
  if (position.y < line) {
    position.y = line;
    velocity.y = std::max(velocity.y, 0.0f);
  }
  if (in_city()) try_attach();
  const float left = game->data.left_limit.value_or(SIDE_MARGIN);
  // The left limit is applied last, so it wins if a narrow stage puts it beyond the right one;
  // std::clamp would be undefined there.
  position.x = std::max(left, std::min(position.x, game->data.width - SIDE_MARGIN));
  // Skipped on the gum, where the position is a grip point and would be no valid feet point for
  // free_spot() to fall back on.
  if (!attached()) last_free_position = position;
}

// Returns true only for a soft hazard, which has already handled her return, so the caller leaves
// the step. Falling out or touching a hard hazard deals damage and lets the step go on.
bool Player::fall_or_hazard() {
  if (position.y > FALL_OUT_Y) game->damage(true);
  // A box 14 wide and 29 high, centred on her and ending at her feet.
  const Rect2 feet{position + FEET_BOX_OFFSET, FEET_BOX_SIZE};
  if (Game* host = classic()) {
    for (const SoftHazard& soft : host->data.soft_hazards) {
      if (soft.rect.intersects(feet)) {
        host->soft_fall(soft.return_pos);
        return true;
      }
    }
  }
  for (const Rect2& hazard : game->data.hazards) {
    if (hazard.intersects(feet)) game->damage(true);
  }
  return false;
}

// Decides what a press does besides blowing; hold_bubble() handles the bubble itself right after.
// A rule object, if there is one, replaces all of it.
void Player::press_bubble(double dt) {
  if (bubble_rule) {
    bubble_rule->press(*this, dt);
    return;
  }
  InputFacade& controls = *game->controls;
  if (in_forest()) {
    // Candy Forest follows the button as a held state.
    const bool held = controls.bubble_held();
    if (held) {
      forest_press += dt;
    } else {
      forest_press = 0.0;
      forest_consumed = false;
    }
    // The first match takes the press: interact, throw, capture, then the gum bridge in the air.
    // If nothing matches, the press stays unconsumed and hold_bubble() starts a bubble.
    if (held && !forest_was_held) {
      if (forest_interact()) {
        forest_consumed = forest_consumes();
      } else if (carrying()) {
        game->throw_enemy();
        forest_consumed = true;
      } else if (game->capture_target()) {
        game->capture();
        forest_consumed = true;
      } else if (effect("bridge") && !is_on_floor()) {
        if (Game* g = classic()) g->gum_bridge();
        forest_consumed = true;
      }
    } else if (held && !forest_consumed && forest_press < FOREST_LATE_PRESS && is_on_floor()) {
      // Gives a press made shortly before landing a second chance to interact once she is on the
      // floor, as long as nothing has consumed it.
      if (forest_interact()) forest_consumed = forest_consumes();
    }
    if (held && !forest_consumed && bubbling && bubble_size >= FOREST_CAPTURE_SIZE && !carrying() && game->capture_target()) {
      game->capture();  // the bubble goes on
    }
    // Stored last, since the test for a new press above needs the value from the step before.
    forest_was_held = held;
    return;
  }
  if (!controls.bubble_pressed()) return;
  Game* g = classic();
  // Cooking comes before throwing, so at an oven with both jars full a press cooks even if she
  // carries an enemy.
  if (g && g->near_oven() && g->jars.size() == 2) {
    g->cook();
  } else if (carrying()) {
    game->throw_enemy();
  } else {
    game->capture();
  }
}

// Grows the bubble while the button is held and handles the release in the first step without it.
// In the city the hold is always refused, so there this only refills breath.
void Player::hold_bubble(double dt) {
  InputFacade& controls = *game->controls;
  const bool wanted = bubble_rule ? bubble_rule->blowing(*this) : controls.bubble_held();
  const bool hold = wanted && bubble_available() && !in_city() && !(in_forest() && forest_consumed);
  if (hold) {
    if (!bubbling) {
      bubble_age = 0.0;
      game->sfx("bubble");
      if (window_hold > 0.0) {  // blowing again resumes the lingering window at its size
        bubble_size = std::max(bubble_size, window_size);
        window_hold = 0.0;
      }
    }
    bubbling = true;
    bubble_age += dt;
    bubble_size = std::min(1.0, bubble_size + dt * BUBBLE_GROWTH);
    // The drain uses the size after this step's growth; a full bubble costs 6 + 7 = 13 breath per
    // second.
    breath = std::max(0.0, breath - dt * (DRAIN_BASE + DRAIN_SIZE * bubble_size));
    if (breath <= 0.0) exhaust_bubble();
    return;
  }
  if (bubbling) {  // the release
    // A large enough forest bubble leaves its window open for a while instead of popping; the
    // sound then comes when that time runs out.
    if (in_forest() && bubble_size >= LINGER_THRESHOLD && bubble_available()) {
      window_hold = WINDOW_LINGER;
      window_size = bubble_size;
    } else {
      pop();
    }
    // Cleared only now, because both the lingering window and pop() need the size at release.
    bubble_size = 0.0;
    bubbling = false;
  }
  if (window_hold > 0.0) {
    window_hold = std::max(0.0, window_hold - dt);
    if (window_hold <= 0.0) game->sfx("pop");
  }
  // Breath does not refill while wings or glide could be using it. Holding jump with wings blocks
  // the refill even on the floor, the glide effect only in the air.
  const bool wing_flight = wings && controls.jump_held();
  const bool glide_hold = effect("glide") && controls.jump_held() && !is_on_floor();
  if (!wing_flight && !glide_hold) breath = std::min(100.0, breath + dt * (is_on_floor() ? REFILL_FLOOR : REFILL_AIR));
}

void Player::animate(double dt) {
  animation_time += dt;
  const float run = std::fabs(velocity.x);
  const bool walking = is_on_floor() && run > WALKING;
  if (walking) {
    // The steps slow down with her, but never below 0.55 of the full rate: at half speed the legs
    // still move at 0.55. Stopping resets the cycle to its first frame.
    walk_phase += dt * WALK_FPS * std::clamp(speed > 0.0f ? run / speed : 1.0f, 0.55f, 1.0f);
  } else {
    walk_phase = 0.0;
  }
  // Any value from 0 to 3 means walking to set_frame(), which takes the real frame from
  // walk_phase.
  set_frame(walking ? static_cast<int>(animation_time * 10.0) % 4 : !is_on_floor() ? 4 : 6);
}

}  // namespace noralune
