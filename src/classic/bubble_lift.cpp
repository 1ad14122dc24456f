/*
 * Runs a column of captured enemies as a small state machine. add() fills the stack and turns
 * "build" into "ready" at the required count; physics_process() then moves `top_y` through "rise",
 * "top" and "sink", and deflate() empties the stack and returns to "build". The node sits at the
 * column's top, so box, sprites and drawing are all measured downward from it. rebuild() has to
 * follow a change of the stack, while plain movement only shifts the node. The static functions at
 * the end serve the host: one picks the lift for a captured enemy, the others bring back source
 * enemies that a lift still lacks.
 */
#include "src/classic/bubble_lift.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/math/math_util.hpp"
#include "src/classic/art.hpp"
#include "src/classic/city_art.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"

namespace noralune {

namespace {

struct KindWeight {
  std::string_view kind;
  int weight;
};
// Heavier bubbles sit lower in the column; a kind not listed weighs 2.
constexpr KindWeight WEIGHT[] = {
    {"caramel_box", 3}, {"salt_shaker", 3}, {"jelly_cube", 2},  {"mint_slime", 2},
    {"sprinkle_beetle", 2}, {"pear_needle", 2}, {"marsh_prop", 1},
};
constexpr int DEFAULT_WEIGHT = 2;

// Keeps the box from getting a zero height while the stack is empty; the shape is disabled then.
constexpr float MIN_BOX_HEIGHT = 2.0f;
constexpr float SPRITE_SCALE = 0.62f;     // the stacked enemy pictures, on top of the art's own scale
// Half of BUBBLE, so a flight ends at the centre of the topmost bubble.
constexpr Vec2 FLIGHT_END{0, 11};         // where a bubble flight ends, from the node
constexpr float FLIGHT_SCALE = 0.5f;
constexpr float HEAD_HEIGHT = 30.0f;      // the heroine's head above her feet
constexpr float LIFT_ABOVE = 0.3f;        // she is put this far above a top that moves under her
constexpr float FEET_SLACK = 0.5f;        // feet higher than this above a growing top are left alone
constexpr float GROW_REACH = 24.5f;       // from the lift's x, for being lifted by a growing column
constexpr float MAX_RISE_SPEED = -1.0f;   // a heroine rising faster than this does not stand on it
constexpr float ZONE_DROP = 10.0f;        // the enemy's point tested against a lift's zone, below it

// Drawing.
constexpr float BUBBLE_RADIUS = 0.56f * BubbleLift::BUBBLE;
constexpr float HIGHLIGHT_RADIUS = 0.36f * BubbleLift::BUBBLE;
constexpr eng::Color BUBBLE_FILL{1, 0.45f, 0.78f, 0.32f};
constexpr eng::Color BUBBLE_RING{1, 154 / 255.0f, 210 / 255.0f};  // ff9ad2
constexpr eng::Color SLOT_RING{0.62f, 1, 0.86f};
constexpr float SLOT_RADIUS = 11.0f;
constexpr float SLOT_PICTURE = 16.0f;
constexpr float SLOT_PICTURE_ALPHA = 0.45f;
constexpr int RING_SEGMENTS = 20;

// `top` is passed in because physics_process() tests the height from before its move, while
// rider() tests the present one. Y grows downward, so a speed below -1 is a jump, and she is let
// go instead of being pulled back onto the column.
bool stands_on(const Player& heroine, float x, float top) {
  return !heroine.attached() && heroine.velocity.y >= MAX_RISE_SPEED &&
         std::abs(heroine.position.y - top) <= BubbleLift::RIDE_HEIGHT &&
         std::abs(heroine.position.x - x) <= BubbleLift::RIDE_REACH;
}

// Still in play: alive and neither carried nor flying as a shot.
bool free_enemy(const eng::Weak<Enemy>& e) { return StageHost::alive(e) && !e->caught && !e->thrown; }

}  // namespace

int BubbleLift::weight(std::string_view kind) {
  for (const KindWeight& w : WEIGHT) {
    if (w.kind == kind) return w.weight;
  }
  return DEFAULT_WEIGHT;
}

// Shape 0 is made once here; rebuild() only resizes, shifts and enables it, so no other shape may
// be added before it.
BubbleLift::BubbleLift() : eng::StaticBody2D("BubbleLift") {
  set_collision_mask(0);
  z_index = StageLayers::LIFT_LAYER;
  add_rectangle({WIDTH, MIN_BOX_HEIGHT});
  set_shape_disabled(0, true);
}

bool BubbleLift::accepting() const { return state == "build" && static_cast<int>(stack.size()) < spec.required; }

// Each stacked bubble strikes out one matching entry, so duplicates count: needs of two jelly_cube
// and one mint_slime, with one jelly_cube stacked, leave one of each. A stacked kind that is not
// in `needs` changes nothing.
std::vector<std::string> BubbleLift::missing() const {
  std::vector<std::string> left = spec.needs;
  for (const std::string& kind : stack) {
    auto it = std::find(left.begin(), left.end(), kind);
    if (it != left.end()) left.erase(it);
  }
  return left;
}

// With an empty `needs`, any kind is welcome until the required count is reached.
bool BubbleLift::wants(std::string_view kind) const {
  if (!accepting()) return false;
  if (spec.needs.empty()) return true;
  const std::vector<std::string> left = missing();
  return std::find(left.begin(), left.end(), kind) != left.end();
}

// Stacks the kind without asking wants(); lift_for() does that when the lift is chosen. The
// heroine is moved before rebuild() enlarges the box, so the solid column does not grow into her.
void BubbleLift::add(std::string_view kind, Vec2 from) {
  stack.emplace_back(kind);
  // Stable, so equal weights keep their order of arrival. A caramel_box (3) added after a
  // marsh_prop (1) goes to the front, which is the bottom of the column.
  std::stable_sort(stack.begin(), stack.end(), [](const std::string& a, const std::string& b) { return weight(a) > weight(b); });

  // A growing column never swallows a heroine standing in its way.
  const float new_top = base_top();
  if (Player* heroine = game ? game->player.get() : nullptr) {
    // With the base at y 300 and a second bubble added, the new top is 256. Feet at 278 are below
    // 255.5 and the head at 248 is above the base, so she is put at 255.7. Someone wholly below
    // the base is left where she is.
    if (!heroine->attached() && std::abs(heroine->position.x - spec.base.x) <= GROW_REACH &&
        heroine->position.y > new_top - FEET_SLACK && heroine->position.y - HEAD_HEIGHT < spec.base.y) {
      heroine->position.y = new_top - LIFT_ABOVE;
      heroine->velocity.y = 0;
    }
  }

  top_y = new_top;
  rebuild();

  if (state == "build" && static_cast<int>(stack.size()) >= spec.required) {
    state = "ready";
    if (game) game->sfx("cook");
  }

  auto art = std::make_unique<eng::Sprite2D>("LiftFlight");
  if (eng::SceneTree* tree = get_tree()) art->set_texture(tree->service<Art>().texture("bubble"));
  art->scale = {FLIGHT_SCALE, FLIGHT_SCALE};
  // `from` is a world point and the picture is a child of this node, so the offset must be taken
  // after rebuild() has moved the node to the new top.
  art->position = from - position;
  flights.push_back({add_child(std::move(art)), from, 0.0});
}

bool BubbleLift::rider() const {
  const Player* heroine = game ? game->player.get() : nullptr;
  return heroine && stands_on(*heroine, spec.base.x, top_y);
}

// The ledge counts only on the right: with the base at x 200 she must be beyond 217. On the column
// itself, nearer than that, she is a rider at most.
bool BubbleLift::on_landing() const {
  const Player* heroine = game ? game->player.get() : nullptr;
  return heroine && heroine->is_on_floor() && std::abs(heroine->position.y - spec.top) <= LANDING_HEIGHT &&
         heroine->position.x - spec.base.x > WIDTH / 2;
}

void BubbleLift::deflate() {
  if (!game) return;
  const float h = height();
  // Bursts and score both read the stack, so they come before it is cleared. Index 0 is the bottom
  // bubble.
  for (size_t i = 0; i < stack.size(); ++i) {
    game->burst(position + Vec2{0, h - BUBBLE * (static_cast<float>(i) + 0.5f)});
  }
  game->sfx("pop");
  if (pops == 0) game->score += POP_SCORE * static_cast<int64_t>(stack.size());
  pops += 1;
  stack.clear();
  state = "build";
  top_y = spec.base.y;
  rebuild();
}

// Derives node position, box and sprites from `stack` and `top_y`, so both must be up to date
// before the call. Three bubbles give a height of 66, a box centre 33 below the node and bubble
// centres at 55, 33 and 11, bottom one first.
void BubbleLift::rebuild() {
  position = {spec.base.x, top_y};
  const float h = height();
  set_rectangle_size(0, {WIDTH, std::max(MIN_BOX_HEIGHT, h)});
  set_shape_transform(0, {0, std::max(MIN_BOX_HEIGHT, h) / 2}, 0);
  set_shape_disabled(0, stack.empty());

  for (eng::Sprite2D* sprite : sprites) sprite->queue_free();
  // The node tree owns the sprites and this list only points to them, so it is emptied as soon as
  // they are queued for removal.
  sprites.clear();
  // Outside the tree there is no art service, so no sprites are made; enter_tree() rebuilds and
  // adds them.
  if (eng::SceneTree* tree = get_tree()) {
    CityArt& art = tree->service<CityArt>();
    for (size_t i = 0; i < stack.size(); ++i) {
      std::unique_ptr<eng::Sprite2D> sprite = art.enemy_sprite(stack[i]);
      sprite->scale *= SPRITE_SCALE;
      // Adding 11, half of BUBBLE, puts the sprite's origin at the lower edge of its bubble.
      sprite->position = {0, h - BUBBLE * (static_cast<float>(i) + 0.5f) + 11};
      sprites.push_back(add_child(std::move(sprite)));
    }
  }
  queue_redraw();
}

void BubbleLift::draw(eng::Canvas& canvas) {
  const double t = game ? game->world_clock : 0.0;
  const float h = height();
  for (size_t i = 0; i < stack.size(); ++i) {
    const float fi = static_cast<float>(i);
    const Vec2 centre{static_cast<float>(1.2 * std::sin(3 * t + fi)), h - BUBBLE * (fi + 0.5f)};
    canvas.draw_circle(centre, BUBBLE_RADIUS, BUBBLE_FILL);
    canvas.draw_arc(centre, BUBBLE_RADIUS, 0, static_cast<float>(eng::TAU), RING_SEGMENTS, BUBBLE_RING, 2);
    canvas.draw_arc(centre + Vec2{-3, -3}, HIGHLIGHT_RADIUS, 3.6f, 4.6f, 6, eng::Color(1, 1, 1), 2);
  }
  if (state != "build") return;

  const std::vector<std::string> left = missing();
  CityArt* art = get_tree() ? &get_tree()->service<CityArt>() : nullptr;
  for (int i = static_cast<int>(stack.size()); i < spec.required; ++i) {
    const float fi = static_cast<float>(i);
    // Empty slots continue the column above the node, at negative y. With one of three bubbles
    // stacked, the base is 22 below the node and the slots lie at -11 and -33.
    const Vec2 centre{0, spec.base.y - top_y - BUBBLE * (fi + 0.5f)};
    const float alpha = static_cast<float>(0.55 + 0.3 * std::sin(4 * t + fi));
    canvas.draw_arc(centre, SLOT_RADIUS, 0, static_cast<float>(eng::TAU), RING_SEGMENTS, SLOT_RING.with_alpha(alpha), 1.5f);
    // The first empty slot shows the first missing kind, in the order of `needs` and not by
    // weight. Slots beyond that list get only a ring.
    const size_t k = static_cast<size_t>(i) - stack.size();
    if (!art || k >= left.size()) continue;
    if (std::shared_ptr<eng::Texture> picture = art->tex(left[k])) {
      // The frame count is guessed from square frames: a 160x40 strip has 4, and the first 40x40
      // is shown. The inner maximum avoids a division by zero, the outer one keeps at least one
      // frame.
      const float frames = std::max(1.0f, std::round(picture->size().x / std::max(1.0f, picture->size().y)));
      const eng::Rect2 first{0, 0, picture->size().x / frames, picture->size().y};
      canvas.draw_texture_region(picture, {centre - Vec2{SLOT_PICTURE, SLOT_PICTURE} / 2, {SLOT_PICTURE, SLOT_PICTURE}}, first,
                                 eng::Color(1, 1, 1, SLOT_PICTURE_ALPHA));
    }
  }
}

// Reads `spec`, so the host must have filled it in before the lift enters the tree.
void BubbleLift::enter_tree() {
  top_y = spec.base.y;
  rebuild();
}

void BubbleLift::physics_process(double step) {
  if (!game || game->ended) return;
  const double dt = step * game->world_rate();
  // Kept so that the end of the step can tell whether the top moved and whether she stood on it
  // before the move.
  const float before = top_y;
  Player* heroine = game->player.get();
  // Stepping off counts only once she is on a floor; a jump from the moving column does not make
  // it sink.
  const bool on_floor = heroine && heroine->is_on_floor();

  if (state == "ready") {
    if (rider()) {
      state = "rise";
      game->sfx("bubble");
    }
  } else if (state == "rise") {
    top_y = static_cast<float>(eng::move_toward(top_y, spec.top, RISE * dt));
    // The exact comparison relies on move_toward() ending on the target itself.
    if (top_y == spec.top) {
      state = "top";
      landed_time = 0;
      game->lifts_ridden += 1;
    } else if (!rider() && on_floor) {
      state = "sink";
    }
  } else if (state == "top") {
    // Tested before the sinking rule, because on the ledge she is on a floor and no rider, which
    // would otherwise send the column down. `landed_time` restarts only on reaching the top, so
    // separate stays there add up.
    if (on_landing()) {
      landed_time += dt;
      if (landed_time > LANDING_TIME) {
        // The column is gone: there is nothing left to carry her.
        deflate();
        step_flights(dt);
        return;
      }
    } else if (!rider() && on_floor) {
      state = "sink";
    }
  } else if (state == "sink") {
    // Sinking keeps the stack, so the goal is base_top() and not the base point. Stepping back on
    // midway resumes the rise; reaching the goal makes the lift ready again without new captures.
    top_y = static_cast<float>(eng::move_toward(top_y, base_top(), SINK * dt));
    if (rider()) {
      state = "rise";
    } else if (top_y == base_top()) {
      state = "ready";
    }
  }

  if (top_y != before) {
    position.y = top_y;
    // She has not moved with the column yet, so she is compared with the old top. She then follows
    // it in both directions, with her fall speed cleared and her support time renewed on each
    // moving step.
    if (heroine && stands_on(*heroine, spec.base.x, before)) {
      heroine->position.y = top_y - LIFT_ABOVE;
      heroine->velocity.y = 0;
      heroine->lift_support = SUPPORT_TIME;
    }
  }
  step_flights(dt);
  queue_redraw();
}

// Runs in every state, since a flight may still be under way when the column starts to rise.
void BubbleLift::step_flights(double dt) {
  for (size_t i = 0; i < flights.size();) {
    Flight& f = flights[i];
    f.age += dt;
    if (f.age >= FLIGHT_TIME) {
      f.art->queue_free();
      // The next flight slides into this index, so `i` stays; `f` must not be used after the
      // erase.
      flights.erase(flights.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // The start is converted from world to local anew each step, so it stays put while the node
    // moves. At age 0.175 the picture is halfway.
    f.art->position = (f.from - position).lerp(FLIGHT_END, static_cast<float>(f.age / FLIGHT_TIME));
    ++i;
  }
}

// `enemy.lift` is an index into the host's lifts; a negative or too large one goes straight to the
// zone search. Entries of the list may be null.
BubbleLift* BubbleLift::lift_for(const Game& game, const Enemy& enemy) {
  if (enemy.lift >= 0 && static_cast<size_t>(enemy.lift) < game.lifts.size()) {
    BubbleLift* own = game.lifts[static_cast<size_t>(enemy.lift)];
    if (own && own->wants(enemy.kind)) return own;
  }
  const Player* heroine = game.player.get();
  for (BubbleLift* lift : game.lifts) {
    if (!lift || !lift->wants(enemy.kind)) continue;
    const Rect2& zone = lift->spec.zone;
    if (zone.has_point(enemy.position + Vec2{0, ZONE_DROP}) || (heroine && zone.has_point(heroine->position))) return lift;
  }
  return nullptr;
}

// The result points into the level data's enemy list, so it holds only as long as that list is not
// changed.
const EnemySpec* BubbleLift::restock_choice(const Game& game) {
  const Player* heroine = game.player.get();
  if (!heroine) return nullptr;
  for (const BubbleLift* lift : game.lifts) {
    if (!lift || !lift->accepting() || !lift->spec.zone.has_point(heroine->position)) continue;
    const std::vector<std::string> left = lift->missing();
    for (const std::string& kind : left) {
      // Two missing jelly_cube with one free source give 1 < 2, so a record is looked for; with
      // two free sources the kind is passed over.
      const auto wanted = std::count(left.begin(), left.end(), kind);
      const auto sources = std::count_if(game.enemies.begin(), game.enemies.end(), [&](const eng::Weak<Enemy>& e) {
        return free_enemy(e) && e->lift == lift->index && e->kind == kind;
      });
      if (sources >= wanted) continue;
      for (const EnemySpec& record : game.data.enemies) {
        if (record.lift != lift->index || record.kind != kind) continue;
        // Unlike the count above, this includes carried enemies: one in her hands no longer counts
        // as a source, yet still keeps its spawn point taken.
        const bool occupied = std::any_of(game.enemies.begin(), game.enemies.end(), [&](const eng::Weak<Enemy>& e) {
          return StageHost::alive(e) && !e->thrown && e->home == record.pos;
        });
        if (!occupied && record.pos.distance_to(heroine->position) > RESTOCK_DISTANCE) return &record;
      }
    }
  }
  return nullptr;
}

void BubbleLift::restock(Game& game, double dt) {
  game.restock_clock += dt;
  if (game.restock_clock < RESTOCK_PERIOD) return;
  // Cleared even when nothing needs restocking, so the next look comes a full period later.
  game.restock_clock = 0;
  const EnemySpec* record = restock_choice(game);
  if (!record) return;
  if (Enemy* spawned = game.spawn_enemy(*record)) {
    spawned->restocked = true;
    game.burst(record->pos);
  }
}

}  // namespace noralune
