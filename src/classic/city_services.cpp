/*
 * Spawns bubbles and hazards as children of the host and keeps weak entries to them in the host's
 * lists, so an entry can outlast its node and is tested with alive_node before use. Salt runs on
 * the host's world_clock: salt_target picks a trail dot, salt_trail stores a timed patch there,
 * gum_salted tests a point against settled patches, and city_tick drops old ones. The safety test
 * gates both laying salt and its effect. Calls between these operations go through the host's own
 * methods.
 */
#include "src/classic/city_services.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/render/camera_2d.hpp"
#include "src/app/screen_layout.hpp"
#include "src/classic/bubble_lift.hpp"
#include "src/classic/city_bubble.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/city_hazard.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"

namespace noralune {

namespace {

using eng::Rect2;
using eng::Vec2;

// Facing -1 puts the mouth 12 units to her left and 24 above her position.
constexpr Vec2 BUBBLE_MOUTH{12, -24};  // x times her facing
constexpr float LAMP_SAFETY = 85.0f;
constexpr float VIEW_MARGIN = 8.0f;
// For a foot point at (100, 200) the box spans x 56 to 144 and y 162 to 224, so it also needs 24
// units of view below the feet.
constexpr Rect2 ATTACK_BOX{-44, -38, 88, 62};  // around an attacker's foot point
// Younger dots are passed over, so the trail she has just laid is no target yet.
constexpr double SALT_MIN_AGE = 0.65;
constexpr float SALT_AIM_REACH = 310.0f;
constexpr Vec2 SALT_AIM_BOX{100, 24};
// A patch laid at clock 10 starts to count after 10.8 and is dropped by the first city_tick after
// 15.
constexpr double SALT_SETTLE = 0.8;
constexpr double SALT_LIFE = 5.0;
constexpr size_t HAZARD_COUNT = 3;

// A node queued for deletion still exists for a while, so a non-null pointer alone does not mean
// it is in play.
template <class T>
bool alive_node(const T* node) {
  return node && !node->is_queued_for_deletion();
}

}  // namespace

// --- City bubbles ----------------------------------------------------------------------------------

void CityServices::blow_city_bubble(Game& host) {
  Player* p = host.player.get();
  if (!p) return;
  // The economy may be null, which leaves a pink bubble of normal reach. With both effects running
  // yellow wins, for power as well as reach.
  const bool yellow = host.economy && host.economy->has("yellow");
  const bool blue = host.economy && host.economy->has("blue");
  auto bubble = std::make_unique<CityBubble>();
  bubble->game = &host;
  bubble->reach = yellow ? CityBubble::YELLOW_REACH : CityBubble::REACH;
  bubble->power = yellow ? "yellow" : blue ? "blue" : "pink";
  bubble->origin = p->position + Vec2{BUBBLE_MOUTH.x * p->facing, BUBBLE_MOUTH.y};
  bubble->position = bubble->origin;
  bubble->direction = p->facing;
  // The host takes ownership here; the returned pointer stays usable below, while the list keeps a
  // weak entry.
  CityBubble* blown = host.add_child(std::move(bubble));
  host.city_bubbles.emplace_back(blown);
  ++host.bubble_shots;
  host.sfx("bubble");
  // A wall right in front of her: the bubble bursts at her mouth.
  const Vec2 mouth = p->position + Vec2{0, BUBBLE_MOUTH.y};
  // The probe runs from her body to the spawn point 12 units ahead, because a bubble started there
  // could already be inside or beyond the wall. Origin and position move back first, so the burst
  // happens on her side. The shot has been counted and listed by then.
  if (blown->blocked(mouth, blown->origin)) {
    blown->origin = mouth;
    blown->position = mouth;
    blown->pop_bubble();
  }
}

void CityServices::clear_city_bubbles(Game& host) {
  for (const eng::Weak<eng::Node2D>& entry : host.city_bubbles) {
    // Bubbles already on their way out are skipped, and the list is emptied at once although the
    // nodes go later.
    if (eng::Node2D* bubble = entry.get(); alive_node(bubble)) bubble->queue_free();
  }
  host.city_bubbles.clear();
}

// --- Safety and visibility -------------------------------------------------------------------------

bool CityServices::city_safe(const Game& host, bool include_grip) {
  const Player* p = host.player.get();
  // Without a heroine the answer is safe, so salt_trail and gum_salted stop early.
  if (!p) return true;
  // The salt operations pass false: clinging to a track does not protect her from salt.
  if (include_grip && p->attached()) return true;
  if (p->lift_support > 0.0 || p->invincible > 0.0) return true;
  // A rider on one lift is enough; null entries are passed over.
  if (std::any_of(host.lifts.begin(), host.lifts.end(), [](const BubbleLift* lift) { return lift && lift->rider(); })) {
    return true;
  }
  return std::any_of(host.data.checkpoints.begin(), host.data.checkpoints.end(),
                     [p](Vec2 lamp) { return p->position.distance_to(lamp) <= LAMP_SAFETY; });
}

Rect2 CityServices::city_visible_rect(const Game& host) {
  const Rect2 screen = ScreenLayout::safe_rect(host.view()).grow(-VIEW_MARGIN);
  // Builds the transform from the host's space to the screen, with the camera's part joined in
  // while it is in the tree, then inverts it to carry the screen rectangle back.
  eng::Transform2D canvas = host.get_global_transform();
  if (host.camera && host.camera->is_inside_tree()) canvas = host.camera->get_canvas_transform() * canvas;
  return canvas.affine_inverse().xform_rect(screen);
}

bool CityServices::city_attack_visible(const Game& host, Vec2 pos) {
  return host.city_visible_rect().encloses({pos + ATTACK_BOX.position, ATTACK_BOX.size});
}

// --- Salt --------------------------------------------------------------------------------------------

Vec2 CityServices::salt_target(const Game& host, Vec2 source, bool visible_only) {
  const Player* p = host.player.get();
  if (!p) return Game::NO_POINT;
  const Rect2 visible = visible_only ? host.city_visible_rect() : Rect2{};
  Vec2 best = Game::NO_POINT;
  float best_distance = std::numeric_limits<float>::infinity();
  // Among the dots that pass the tests, the one nearest the heroine wins, not the one nearest the
  // source; the source just limits the reach to 310.
  for (const TrailDot& dot : p->trail) {
    const double age = host.world_clock - dot.t;
    if (age < SALT_MIN_AGE || age > Player::TRAIL_LIFE) continue;
    if (dot.p.distance_to(source) > SALT_AIM_REACH) continue;
    // Dots inside an existing patch are skipped, settled or not, so successive aims spread along
    // the trail.
    const bool salted = std::any_of(host.salt_patches.begin(), host.salt_patches.end(),
                                    [&](const SaltPatch& patch) { return patch.pos.distance_to(dot.p) < patch.radius; });
    if (salted) continue;
    // The full landing box must be in view: a dot at (500, 100) needs x 450 to 550 and y 88 to
    // 112.
    if (visible_only && !visible.encloses({dot.p - SALT_AIM_BOX / 2, SALT_AIM_BOX})) continue;
    const float d = dot.p.distance_to(p->position);
    if (d < best_distance) {
      best_distance = d;
      best = dot.p;
    }
  }
  return best;
}

void CityServices::salt_trail(Game& host, Vec2 source, std::optional<Vec2> target) {
  if (host.city_safe(false)) return;
  // A finite target is taken as given, without the age and reach tests; otherwise the trail is
  // searched, visible or not. The check below covers that search finding nothing.
  Vec2 aim = target && std::isfinite(target->x) && std::isfinite(target->y) ? *target : host.salt_target(source, false);
  if (!std::isfinite(aim.x) || !std::isfinite(aim.y)) return;
  host.salt_patches.push_back({aim, host.world_clock, SaltPatch{}.radius});
  host.sfx("pop");
}

bool CityServices::gum_salted(const Game& host, Vec2 point) {
  if (host.city_safe(false)) return false;
  return std::any_of(host.salt_patches.begin(), host.salt_patches.end(), [&](const SaltPatch& patch) {
    // Age has no upper limit here; city_tick ends a patch by removing it.
    return host.world_clock - patch.time > SALT_SETTLE && patch.pos.distance_to(point) < patch.radius;
  });
}

// --- Enemy hazards -----------------------------------------------------------------------------------

void CityServices::add_city_hazard(Game& host, Vec2 pos, Vec2 velocity, std::string_view kind, double life,
                                   Enemy* source) {
  // A hazard without a source skips the visibility test.
  if (source && !host.city_attack_visible(source->position)) return;
  // Dead entries go before the count, or they would use up the three places. A request over the
  // cap is dropped, not queued.
  std::erase_if(host.city_hazards, [](const eng::Weak<CityHazard>& entry) { return !alive_node(entry.get()); });
  if (host.city_hazards.size() >= HAZARD_COUNT) return;
  auto hazard = std::make_unique<CityHazard>();
  hazard->game = &host;
  hazard->position = pos;
  hazard->velocity = velocity;
  hazard->kind = std::string(kind);
  hazard->life = life;
  hazard->source = source;
  host.city_hazards.emplace_back(host.add_child(std::move(hazard)));
}

void CityServices::clear_city_hazards(Game& host) {
  for (const eng::Weak<CityHazard>& entry : host.city_hazards) {
    if (CityHazard* hazard = entry.get(); alive_node(hazard)) hazard->queue_free();
  }
  host.city_hazards.clear();
}

// --- Upkeep ------------------------------------------------------------------------------------------

void CityServices::city_tick(Game& host, double dt) {
  // Burst bubbles leave dead entries behind, which are swept here.
  std::erase_if(host.city_bubbles, [](const eng::Weak<eng::Node2D>& entry) { return !alive_node(entry.get()); });
  // Salt ages by world_clock, so dt matters to the lift restock alone.
  std::erase_if(host.salt_patches,
                [&host](const SaltPatch& patch) { return host.world_clock - patch.time > SALT_LIFE; });
  host.lift_restock(dt);
}

}  // namespace noralune
