/*
 * Answers the host's questions by passing them to the controller in host.forest, which build_world
 * sets, and falls back to a fixed answer when there is none. Questions for the canopy stage go
 * through a dynamic_cast, which gives null both for no controller and for one of another type. The
 * builders make nodes, set their game pointer and hand them to the host as children.
 */
#include "src/forest/forest_hooks.hpp"

#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/shader_material.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/levels.hpp"
#include "src/forest/forest_ai.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/bottle_challenge.hpp"
#include "src/forest/c17_garden.hpp"
#include "src/forest/classic_layout_sprite.hpp"
#include "src/forest/classic_visual_assembly.hpp"
#include "src/forest/celebration_exit.hpp"
#include "src/forest/forest_canopy_level.hpp"
#include "src/forest/forest_canopy_world.hpp"
#include "src/forest/forest_foreground.hpp"
#include "src/forest/forest_level.hpp"
#include "src/forest/forest_world.hpp"
#include "src/forest/sour_platform.hpp"
#include "src/forest/window_clip.hpp"
#include "src/forest/window_world.hpp"

namespace noralune {

// Stages 1-1 and 1-2 have their world controllers; stage 1-3 is still played as a plain forest
// stage (no controller), so each hook keeps the answer of a stage without one there.

namespace {

// A forest enemy's frame sheet. A window-only kind is cut to the window only once it has the
// forest behaviour that keeps it harmless outside the window; until then it shows everywhere.
std::unique_ptr<eng::Sprite2D> forest_sheet(Enemy& enemy) {
  eng::SceneTree* tree = enemy.get_tree();
  if (!tree) return nullptr;
  ForestArt& art = tree->service<ForestArt>();
  // Checked before the mask is touched, so an enemy without a picture keeps its material.
  if (!art.tex(enemy.kind)) return nullptr;
  if (enemy.window_mask && enemy.ai) enemy.window_mask->material = tree->service<WindowClip>().material();
  return art.enemy(enemy.kind);
}

}  // namespace

// A stage that matches neither test leaves the dictionary as it came.
void ForestHooks::build_level(LevelData& d) {
  if (Levels::first_forest_stage(d.chapter, d.stage)) ForestLevel::build(d);
  if (Levels::canopy_stage(d.chapter, d.stage)) ForestCanopyLevel::build(d);
}

void ForestHooks::build_world(Game& host) {
  // Both makers are set on the Enemy class, not on one enemy, so they must be in place before the
  // enemies that need them are made. They capture nothing of the host and can outlive it.
  Enemy::make_forest_sheet = forest_sheet;
  Enemy::make_forest_ai = [](Enemy& enemy) -> std::unique_ptr<EnemyAi> { return std::make_unique<ForestAi>(enemy); };
  std::unique_ptr<ForestWorld> controller;
  if (Levels::first_forest_stage(host.chapter, host.stage)) controller = std::make_unique<ForestWorld>();
  if (Levels::canopy_stage(host.chapter, host.stage)) controller = std::make_unique<ForestCanopyWorld>();
  if (controller) {
    // Set before add_child, which moves the controller away and may let it enter the tree, where
    // it can already need the host.
    controller->game = &host;
    host.forest = host.add_child(std::move(controller));
  }
  // Comes after the controller, so host.forest is already filled when the garden joins the tree.
  if (Levels::canopy_stage(host.chapter, host.stage)) {
    auto garden = std::make_unique<C17Garden>();
    garden->game = &host;
    host.add_child(std::move(garden));
  }
  auto foreground = std::make_unique<ForestForeground>();
  foreground->game = &host;
  host.add_child(std::move(foreground));
}

void ForestHooks::build_sour_platforms(Game& host) {
  // The list only refers to platforms; the nodes themselves are children of the host.
  host.sour_bodies.clear();
  const LevelData& d = host.data;
  for (size_t i = 0; i < d.sour.size(); ++i) {
    auto platform = std::make_unique<SourPlatform>();
    platform->game = &host;
    platform->rect = d.sour[i];
    // The index ties the rectangles, specs and motions together, and the last two lists may be
    // shorter. With 5 rectangles and 3 specs, platforms 3 and 4 become plain stone with their own
    // rectangle as origin and their own number as index.
    if (i < d.sour_specs.size()) {
      platform->spec = d.sour_specs[i];
    } else {
      platform->spec.kind = "stone";
      platform->spec.origin = d.sour[i];
      platform->spec.index = static_cast<int>(i);
    }
    if (i < d.sour_motion.size()) platform->motion = d.sour_motion[i];
    host.sour_bodies.push_back(host.add_child(std::move(platform)));
  }
}

void ForestHooks::build_window(Game& host) {
  auto window = std::make_unique<WindowWorld>();
  window->game = &host;
  host.add_child(std::move(window));
}

// Needs a host that is in the tree, as the art is a service of the tree.
std::unique_ptr<eng::Node2D> ForestHooks::prop(Game& host, std::string_view kind) {
  return host.get_tree()->service<ForestArt>().prop(kind);
}

TextureRegion ForestHooks::backdrop(Game& host, std::string_view key) {
  std::shared_ptr<eng::Texture> t = host.get_tree()->service<ForestArt>().tex(key);
  if (!t) return {};
  // The size has to be read before the texture pointer is moved into the result.
  const eng::Rect2 whole({}, t->size());
  return {std::move(t), whole};
}

void ForestHooks::add_set_piece(Game& host, const eng::Dictionary& record) {
  // The key's presence alone selects the assembly, whatever its value.
  if (record.has("visual_renderer")) {
    auto piece = std::make_unique<ClassicVisualAssembly>();
    piece->record = record;
    piece->game = &host;
    const eng::Variant renderer = record.get("visual_renderer");
    // The type is tested first, so a value that is not a string simply gives false.
    piece->inline_world = renderer.is_string() && renderer.as_string() == "whale";
    host.add_child(std::move(piece));
    return;
  }
  auto sprite = std::make_unique<ClassicLayoutSprite>();
  sprite->record = record;
  sprite->game = &host;
  host.add_child(std::move(sprite));
}

// Without a controller this answers true, unlike the questions below about the window, rescue and
// safety, which answer false.
bool ForestHooks::lamp_enabled(const Game& host, eng::Vec2 lamp) { return !host.forest || host.forest->lamp_enabled(lamp); }

bool ForestHooks::inside(const Game& host, eng::Vec2 point, float margin) {
  return host.forest && host.forest->inside(point, margin);
}

bool ForestHooks::first_rescue(const Game& host) { return host.forest && host.forest->first_rescue; }

void ForestHooks::end_first_rescue(Game& host) {
  if (host.forest) host.forest->first_rescue = false;
}

bool ForestHooks::safe(const Game& host) { return host.forest && host.forest->safe(); }

void ForestHooks::projectile(Game& host, eng::Vec2 point, eng::Vec2 velocity, std::string_view kind) {
  if (host.forest) host.forest->projectile(point, velocity, kind);
}

void ForestHooks::reset_transient(Game& host) {
  if (host.forest) host.forest->reset_transient();
}

bool ForestHooks::interact(Game& host) { return host.forest && host.forest->interact(); }

bool ForestHooks::consumes_bubble_on_interact(const Game& host) {
  // Without a controller the answer is true, though interact then reports that nothing was worked.
  return !host.forest || host.forest->consumes_bubble_on_interact();
}

bool ForestHooks::bottle_moves(Game& host, Player& heroine, double dt) {
  auto* canopy = dynamic_cast<ForestCanopyWorld*>(host.forest);
  // The bottle gets the step only if both the canopy controller and its bottle exist; otherwise
  // she moves as usual.
  return canopy && canopy->bottle && canopy->bottle->move_player(heroine, dt);
}

bool ForestHooks::vehicle_carries(const Game& host) {
  const auto* canopy = dynamic_cast<const ForestCanopyWorld*>(host.forest);
  const VehicleState* v = canopy ? canopy->vehicle_under() : nullptr;
  // False before the ride starts and again once it is done, so she walks normally at both ends.
  return v && v->started && !v->done;
}

double ForestHooks::resonance(const Game& host) {
  const auto* canopy = dynamic_cast<const ForestCanopyWorld*>(host.forest);
  return canopy ? canopy->resonance : 0.0;
}

bool ForestHooks::boss_defeated(const Game& /*host*/) { return true; }

bool ForestHooks::enter_exit_gate(Game& host) {
  auto* canopy = dynamic_cast<ForestCanopyWorld*>(host.forest);
  if (!canopy || !canopy->exit_gate) return false;
  canopy->exit_gate->enter();
  return true;
}

double ForestHooks::boss_dawn(const Game& /*host*/) { return 0.0; }

void ForestHooks::draw_world(const Game& host, eng::Canvas& canvas) {
  host.get_tree()->service<ForestArt>().world(host, canvas);
}

// Copies the entries into a new dictionary, so mechanisms solved or reopened later do not change a
// result already taken.
eng::Dictionary ForestHooks::solved(const Game& host) {
  eng::Dictionary d;
  if (!host.forest) return d;
  for (const auto& [key, value] : host.forest->solved) d.set(key, value);
  return d;
}

eng::Array ForestHooks::events(const Game& host) {
  eng::Array a;
  if (!host.forest) return a;
  // Keeps the order in which the controller holds its events.
  for (const ForestEvent& e : host.forest->events) a.push_back(e.to_dictionary());
  return a;
}

int ForestHooks::spring_bounces(const Game& host) { return host.forest ? host.forest->springs : 0; }

int ForestHooks::flow_ride_ticks(const Game& host) { return host.forest ? host.forest->flow_rides : 0; }

}  // namespace noralune
