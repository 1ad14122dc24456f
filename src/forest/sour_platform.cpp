/*
 * Moves a platform, takes its rider along and then makes solid only the part of its top edge that
 * lies in the window circle. The order within a tick matters: the rider is tested against the old
 * rectangle, the carry needs the distance just moved, and the chord is cut last. `active` links
 * one tick to the next, since the move and the carry read the value left by the previous cut. The
 * picture and the silhouette both follow the same `rect`.
 */
#include "src/forest/sour_platform.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/canvas/canvas.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/math/math_util.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/render/shader_material.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/forest_world.hpp"
#include "src/forest/sour_silhouette.hpp"
#include "src/forest/window_clip.hpp"

namespace noralune {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float MIN_CHORD = 1.0f;  // a chord this short or shorter holds nothing

// Pictures standing on a platform of a kind, from its top centre.
struct Topping {
  std::string_view kind;
  std::string_view picture;
  float below_top;
};
constexpr Topping TOPPINGS[] = {{"rib", "whale_sour_rib", 64}, {"spring", "jelly_cap_sour", 22}, {"flow", "syrup_lift_step", 20}};

}  // namespace

SourPlatform::SourPlatform() : eng::Node2D("SourPlatform") { z_index = LAYER; }

SourPlatform::~SourPlatform() = default;

std::string_view SourPlatform::material_name() const { return spec.kind == "bark" ? "sour_bark" : "sour_stone"; }

// Half the chord is sqrt(radius² - dy²), with dy the height between the centre and the top edge.
// With radius 50 and dy 30 it is 40, so a centre at x 90 cuts 50..130, and a platform spanning
// 100..200 keeps 100..130.
std::optional<SourPlatform::Chord> SourPlatform::chord(const Rect2& r, Vec2 c, float radius) {
  const float dy = std::abs(r.position.y - c.y);
  // Written as a negation so that a NaN radius also gives no chord.
  if (!(radius > dy)) return std::nullopt;
  const float half = std::sqrt(std::max(0.0f, radius * radius - dy * dy));
  const Chord cut{std::max(r.position.x, c.x - half), std::min(r.end().x, c.x + half)};
  // A circle wholly to one side of the platform makes left exceed right; that negative width is
  // refused here too.
  if (cut.right - cut.left <= MIN_CHORD) return std::nullopt;
  return cut;
}

void SourPlatform::enter_tree() {
  z_index = LAYER;
  if (collider) return;  // built once
  // The base of the motion is taken once, so `rect` must be set before the node enters the tree.
  origin_rect = rect;
  silhouette = add_child(std::make_unique<SourSilhouette>(*this));
  auto body = std::make_unique<eng::StaticBody2D>("SourBody");
  body->set_collision_layer(1);
  body->set_collision_mask(Player::BODY_LAYER);
  // The width of 1 is only a placeholder: the shape stays disabled until a cut finds a chord and
  // sizes it.
  body->add_rectangle({1, rect.size.y}, rect.center());
  body->set_shape_disabled(0, true);
  collider = add_child(std::move(body));
  mat = get_tree()->service<WindowClip>().material();
  material = mat;
}

bool SourPlatform::ridden(const Rect2& old) const {
  const Player* h = game->player.get();
  return h && h->is_on_floor() && std::abs(h->position.y - old.position.y) < RIDE_FEET &&
         h->position.x > old.position.x - RIDE_SIDE && h->position.x < old.end().x + RIDE_SIDE;
}

void SourPlatform::physics_process(double dt) {
  // The steps below use the player without testing it, so this check has to stay ahead of them.
  if (!game || !game->player.get() || game->ended) return;
  const Rect2 old = rect;
  dt *= game->world_rate();
  const bool rider = ridden(old);
  move(dt, rider);
  carry(old, rider);
  if (silhouette) silhouette->queue_redraw();
  // Cut after the carry, so that the circle is centred on where she now stands.
  cut_chord();
  queue_redraw();
}

void SourPlatform::move(double dt, bool rider) {
  const double base = std::sin(game->elapsed * MOTION_RATE + motion.phase);
  // Rebuilt from the origin each tick, so the offsets added below don't pile up.
  rect.position = origin_rect.position + Vec2{motion.x_amplitude, motion.y_amplitude} * static_cast<float>(base);
  spring_cooldown = std::max(0.0, spring_cooldown - dt);
  const auto clock = static_cast<float>(game->world_clock);
  if (spec.kind == "cam") {
    // At clock 0 the offset is (0, 16), and at 2.5 it is (16, 0).
    rect.position += Vec2{CAM_RADIUS * std::sin(clock * PI / 5), CAM_RADIUS * std::cos(clock * PI / 5)};
  } else if (spec.kind == "flow") {
    const bool riding = rider && active;
    // The full rise of 48 at 24 per second takes 2 s of world time; once she leaves, or the
    // platform stops being solid, it sinks back at the same speed.
    lift_height = static_cast<float>(eng::move_toward(lift_height, riding ? FLOW_RISE : 0.0f, FLOW_SPEED * dt));
    rect.position.y -= lift_height;
    // Counts ticks spent riding, not separate rides.
    if (riding && game->forest) game->forest->flow_rides += 1;
  } else if (spec.kind == "pendulum") {
    // The factor 1.3 overshoots and the clamp flattens it wherever the sine passes about 0.77,
    // which makes the dwell at each end.
    rect.position.x += PENDULUM_SWAY * std::clamp(1.3f * std::sin(clock * PI / 2), -1.0f, 1.0f);
  }
}

void SourPlatform::carry(const Rect2& old, bool rider) {
  if (!rider || !active) return;  // `active` as the previous tick left it
  Player* h = game->player.get();
  h->position += rect.position - old.position;
  h->lift_support = RIDE_SUPPORT;
  if (spec.kind == "spring" && spring_cooldown <= 0.0) {
    h->velocity.y = SPRING_BOUNCE;
    h->coyote = 0.0;
    spring_cooldown = SPRING_COOLDOWN;
    if (game->forest) game->forest->springs += 1;
    game->sfx("jump");
  }
}

void SourPlatform::cut_chord() {
  const Player* h = game->player.get();
  const Vec2 p = h->position - Vec2{0, ForestWorld::WINDOW_LIFT};
  const float r = h->window_radius();
  // The drawing clip gets the same centre and radius as the chord below, which keeps what is seen
  // and what is solid in step.
  if (mat) WindowClip::set(*mat, p, r);
  // Without a forest controller no key can be looked up, so only platforms that need none are
  // allowed.
  const bool allowed = game->forest ? game->forest->platform_enabled(spec) : spec.requires_key.empty();
  const std::optional<Chord> cut = allowed ? chord(rect, p, r) : std::nullopt;
  active = cut.has_value();
  if (cut) {
    // Only a changed chord is handed to the physics world (most ticks nothing changes).
    const Vec2 centre{(cut->left + cut->right) / 2, rect.center().y};
    const Vec2 size{cut->right - cut->left, rect.size.y};
    if (collider->shape(0).position != centre) collider->set_shape_transform(0, centre, 0.0f);
    if (collider->shape(0).size != size) collider->set_rectangle_size(0, size);
  }
  // With no chord the shape keeps its last place and size and is merely disabled.
  collider->set_shape_disabled(0, !active);
}

void SourPlatform::draw(eng::Canvas& canvas) {
  if (!get_tree()) return;
  ForestArt& art = get_tree()->service<ForestArt>();
  art.terrain(canvas, rect, material_name());
  for (const Topping& t : TOPPINGS) {
    if (spec.kind == t.kind) art.piece(canvas, t.picture, {rect.center().x, rect.position.y + t.below_top});
  }
}

}  // namespace noralune
