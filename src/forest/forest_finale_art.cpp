/*
 * Paints one pass of the stage's scenery, back to front, from state read out of the world and the
 * game. The public draw gathers the player, the art service and a widened view once and hands them
 * to local helpers, which work out whether their own group is in view or active. The ordinary
 * picture and the bubble window share this path, and the revealed flag drops the water and adds
 * the boss, lamps and candies. Some positions come from the level's mechanism records and others
 * from constants here, so moving the heart gate in the level means changing its number here too.
 */
#include "src/forest/forest_finale_art.hpp"

#include <algorithm>
#include <string_view>

#include "engine/canvas/canvas.hpp"
#include "engine/core/scene_tree.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/forest_finale_world.hpp"
#include "src/forest/forest_level.hpp"
#include "src/forest/heartwood_boss.hpp"

namespace noralune {

namespace {

// Several tests below check just an anchor point against the view, so this margin keeps a wide
// picture from vanishing while part of it is still on screen.
constexpr float VIEW_GROWTH = 180.0f;
constexpr float WATER_OPACITY = 0.75f;
constexpr float BOWL_ROOTS[] = {2560, 3000, 3420};
constexpr float BOWL_ROOT_Y = 274.0f, BOWL_ROOT_SCALE = 2.4f;
constexpr float NODE_CORE_RISE = 38.0f;

constexpr float STREAK_RISE = 42.0f;
const Color STREAK = Color::hex("ffe3a8"), STREAK_DOT = Color::hex("d0ff94");
constexpr int STREAK_DOTS = 12;

constexpr Vec2 LOOM_FRAME_AT{120, 0};
constexpr float LOOM_LATCH_Y = 186.0f;
constexpr Vec2 THREAD_FROM{0, -42}, THREAD_TO{185, -42};
const Color THREAD = Color::hex("d3ff86");

// The band runs from 14500 to 15400 and must enclose the cradle, socket, gate and both crystal
// clusters, as the whole group is culled by it.
constexpr float HEART_BAND_FROM = 14500.0f, HEART_BAND_WIDTH = 900.0f;
constexpr float HEART_GATE_X = 15270.0f;
constexpr float GATE_CLOSED = 15.0f, GATE_OPEN = 80.0f;
constexpr float CRYSTALS[] = {14570, 15190};

constexpr Vec2 WARNING_FROM{17080, 222}, WARNING_TO{17170, 222};
const Color WARNING = Color::hex("fff39f");

// A kind without a case of its own falls through to the shockwave picture, so a new kind of shot
// needs a line here.
std::string_view shot_picture(std::string_view kind) {
  if (kind == "needle") return "loom_needle";
  if (kind == "shuttle") return "loom_shuttle";
  if (kind == "boss_seed") return "boss_seed_projectile";
  if (kind == "seed") return "spitter_seed";
  if (kind == "salt") return "salt_crystal";
  return "root_shockwave";
}

// The water rectangle decides for the whole group: with no water, or none in view, the roots and
// air nodes are skipped as well.
void pool(eng::Canvas& canvas, ForestArt& art, const Game& game, bool revealed, const Rect2& view) {
  if (!game.data.water || !game.data.water->intersects(view)) return;
  if (!revealed) art.water(canvas, *game.data.water, game.world_clock, WATER_OPACITY);
  for (float x : BOWL_ROOTS) art.piece(canvas, "thorn_bowl_root", {x, BOWL_ROOT_Y}, BOWL_ROOT_SCALE);
  for (Vec2 node : game.data.air_nodes) {
    art.piece(canvas, "air_node_base", node, 1.25f);
    art.piece(canvas, "air_node_core", node - Vec2{0, NODE_CORE_RISE}, 1.3f);
  }
}

// An age of zero or less means no fold is running. The far end follows her current position, so
// the streak swings with her as she moves.
void fold_streak(eng::Canvas& canvas, const ForestFinaleWorld& world, const Player& h) {
  if (world.fold_age <= 0.0) return;
  const Vec2 from = world.fold_source - Vec2{0, STREAK_RISE};
  const Vec2 to = h.position - Vec2{0, STREAK_RISE};
  canvas.draw_line(from, to, STREAK, ForestFinaleArt::fold_width(world.fold_age));
  for (int i = 0; i < STREAK_DOTS; ++i) {
    // Dividing by one less than the count puts a dot on both ends: dot 0 lies at the source and
    // dot 11 at her.
    canvas.draw_circle(from.lerp(to, static_cast<float>(i) / static_cast<float>(STREAK_DOTS - 1)), 4, STREAK_DOT);
  }
}

void looms(eng::Canvas& canvas, ForestArt& art, const ForestFinaleWorld& world, const Rect2& view) {
  for (std::string_view kind : {"loom_a", "loom_b"}) {
    const ForestMechanism* loom = world.mechanism(kind);
    // The stand is the anchor for both culling and drawing, so a loom without one is not drawn at
    // all.
    if (!loom || !loom->stand || !view.has_point(*loom->stand)) continue;
    const Vec2 stand = *loom->stand;
    art.piece(canvas, "loom_frame", stand + LOOM_FRAME_AT, 1.8f);
    if (loom->door) art.piece(canvas, "loom_latch", {loom->door->position.x, LOOM_LATCH_Y}, 1.5f);
    // The world is const here, so the time left is looked up with find; a loom without an entry
    // counts as having no thread.
    auto open = world.loom_left.find(kind);
    if (open != world.loom_left.end() && open->second > 0.0) canvas.draw_line(stand + THREAD_FROM, stand + THREAD_TO, THREAD, 3);
  }
}

void heart(eng::Canvas& canvas, ForestArt& art, const ForestFinaleWorld& world, bool revealed, const Rect2& view) {
  const ForestMechanism* heart = world.mechanism("heart");
  // The band borrows the view's own top and height, which leaves the horizontal overlap to decide.
  if (!heart || !view.intersects({HEART_BAND_FROM, view.position.y, HEART_BAND_WIDTH, view.size.y})) return;
  if (heart->stand) art.piece(canvas, "heart_seed_cradle", *heart->stand, 1.5f);
  if (heart->lock) art.piece(canvas, "heart_seed_socket", world.socket_point(), 1.5f);
  const bool solved = world.is_solved("heart");
  // Outside the window a carried seed is not drawn here, while inside the window it still shows at
  // its current point. Once the heart is solved neither pass draws it.
  if (!solved && (revealed || !world.heart_carried)) art.piece(canvas, "heart_seed", world.heart_point(), 1.2f);
  const float spread = ForestFinaleArt::gate_spread(solved);
  // The negative x scale mirrors the left leaf. Closed, the leaves stand at 15255 and 15285;
  // solved, at 15190 and 15350.
  art.piece(canvas, "heart_gate_leaf", {HEART_GATE_X - spread, ForestLevel::GROUND}, Vec2{-1.8f, 1.8f}, Color(1, 1, 1, 1));
  art.piece(canvas, "heart_gate_leaf", {HEART_GATE_X + spread, ForestLevel::GROUND}, 1.8f);
  for (float x : CRYSTALS) art.piece(canvas, "sugar_crystal_cluster", {x, ForestLevel::surface(world.game->data, x)}, 1.4f);
}

void revealed_lamps_and_candies(eng::Canvas& canvas, ForestArt& art, const Game& game, const Rect2& view) {
  for (Vec2 lamp : game.data.checkpoints) {
    if (!view.has_point(lamp)) continue;
    // A lamp counts as lit when its position equals a visited one exactly, so both lists must hold
    // the same coordinates.
    const bool lit = std::find(game.visited_lamps.begin(), game.visited_lamps.end(), lamp) != game.visited_lamps.end();
    art.piece(canvas, lit ? "checkpoint_lamp_on" : "checkpoint_lamp", lamp);
  }
  for (const Candy& candy : game.collectibles) {
    if (view.has_point(candy.pos)) game.draw_candy(canvas, candy);
  }
}

}  // namespace

float ForestFinaleArt::gate_spread(bool heart_solved) { return heart_solved ? GATE_OPEN : GATE_CLOSED; }

// The streak widens with age: 2 at age 0, 5 at age 0.5 and 8 at age 1.
float ForestFinaleArt::fold_width(double fold_age) { return 2.0f + 6.0f * static_cast<float>(fold_age); }

void ForestFinaleArt::draw(eng::Canvas& canvas, const ForestFinaleWorld& world, bool revealed) {
  const Game* game = world.game;
  const Player* h = game ? game->player.get() : nullptr;
  // A null game leaves the player null too, so this test stops before the tree is asked for.
  if (!h || !game->get_tree()) return;
  ForestArt& art = game->get_tree()->service<ForestArt>();
  const Rect2 view = game->city_visible_rect().grow(VIEW_GROWTH);
  pool(canvas, art, *game, revealed, view);
  fold_streak(canvas, world, *h);
  looms(canvas, art, world, view);
  heart(canvas, art, world, revealed, view);
  if (revealed && world.boss) world.boss->draw(canvas, true);
  if (world.final_wave > 0.0) canvas.draw_line(WARNING_FROM, WARNING_TO, WARNING, 3);
  for (const ForestProjectile& shot : world.projectiles) art.piece(canvas, shot_picture(shot.kind), shot.pos);
  // Prompts come after the scenery and shots in both passes, so those cannot cover them.
  for (Vec2 point : world.interaction_points()) world.draw_point_icon(canvas, point);
  if (revealed) revealed_lamps_and_candies(canvas, art, *game, view);
}

}  // namespace noralune
