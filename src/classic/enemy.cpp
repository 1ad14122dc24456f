/*
 * Runs one enemy's life in the stage, with `clock` as the shared time base from which the plain
 * patrol, the bobbing and most frame choices are computed. enter_tree needs `game` set beforehand
 * and builds the holder, then the AI, then the art. A step refreshes the window mask, advances the
 * clock, runs follow_heroine, step_shot or step_behaviour, and lets animate_art pose the picture
 * from the state that results. Removal goes through queue_free, which defers deletion, so the code
 * after it has to return by itself.
 */
#include "src/classic/enemy.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/polygon_2d.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/math/math_util.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "engine/render/shader_material.hpp"
#include "src/classic/art.hpp"
#include "src/classic/city_ai.hpp"
#include "src/classic/city_art.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/enemy_ai.hpp"
#include "src/classic/enemy_kinds.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/player.hpp"
#include "src/classic/reference_art.hpp"
#include "src/classic/solid_sweep.hpp"
#include "src/classic/stage_host.hpp"

namespace noralune {

namespace {

using eng::Color;

constexpr Color PREPARE_TINT = Color::rgba8(0xff, 0xf2, 0xce);
constexpr Color WHITE{1, 1, 1, 1};

// The capture bubble around a caught or thrown enemy.
constexpr Vec2 BUBBLE_CENTRE{0, -12};
constexpr Color BUBBLE_FILL{1.0f, 0.4f, 0.76f, 0.18f};
constexpr Color BUBBLE_RIM = Color::rgba8(0xff, 0xb7, 0xe4);
constexpr float BUBBLE_HIGHLIGHT_RADIUS = 16.0f;
constexpr Vec2 BUBBLE_HIGHLIGHT_CENTRE{-2, -14};

// Shown in place of art that neither the package nor an override could supply.
constexpr Color PLACEHOLDER_COLOUR = Color::rgba8(0xff, 0x9a, 0xd2);
constexpr float PLACEHOLDER_RADIUS = 10.0f;
constexpr int PLACEHOLDER_POINTS = 16;

// A shot flies 12 above its foot point, as does the line it tests toward an enemy it hits.
constexpr Vec2 SHOT_LIFT{0, -12};

// The layout record's scale (default [0.25, 0.25]).
Vec2 record_scale(const eng::Dictionary& record) {
  const eng::Variant* v = record.find("scale");
  // A missing, non-array or too short scale falls back as a whole, while a single unusable entry
  // falls back alone through to_real.
  if (!v || !v->is_array()) return {Enemy::LAYOUT_SCALE, Enemy::LAYOUT_SCALE};
  eng::Array a = v->as_array();
  if (a.size() < 2) return {Enemy::LAYOUT_SCALE, Enemy::LAYOUT_SCALE};
  return {static_cast<float>(a[0].to_real(Enemy::LAYOUT_SCALE)), static_cast<float>(a[1].to_real(Enemy::LAYOUT_SCALE))};
}

// The art library's bubble at the foot point: the stand-in for a missing enemy picture.
std::unique_ptr<eng::Sprite2D> bubble_sprite(eng::SceneTree& tree) {
  auto bubble = std::make_unique<eng::Sprite2D>("Bubble");
  bubble->set_texture(tree.service<Art>().texture("bubble"));
  return bubble;
}

}  // namespace

Enemy::Enemy() : eng::Node2D("Enemy") { z_index = LAYER; }

// Defined here, where EnemyAi is a complete type: the header only forward declares it, and the
// unique_ptr needs the full type to delete it.
Enemy::~Enemy() = default;

const EnemyKind& Enemy::kind_info() const {
  // The name is compared as well as the pointer, so assigning a new `kind` takes effect at the
  // next call. The rows are static, so the kept pointer never dangles.
  if (!kind_info_ || kind_info_for_ != kind) {
    kind_info_ = &EnemyKinds::of(kind);
    kind_info_for_ = kind;
  }
  return *kind_info_;
}

bool Enemy::city_catchable() const { return ai ? ai->catchable() : true; }

bool Enemy::embedded() const { return embedded_at(position); }

bool Enemy::embedded_at(Vec2 p) const {
  if (!game) return false;
  // Centred on p: for p = (100, 200) it spans x 89 to 111 and y 186 to 214.
  const Rect2 box{p.x - 11.0f, p.y - 14.0f, 22.0f, 28.0f};
  for (const Rect2& solid : game->data.solids) {
    if (box.intersects(solid)) return true;
  }
  return false;
}

void Enemy::tick_editor_behavior(double dt) {
  visible = true;
  const std::string mode = editor_behavior.get("mode", "walk").as_string();
  // `left` and `right` are offsets from home, so `left` is normally negative. With home.x 200,
  // patrol 24 and neither key set, the walk runs from 176 to 224.
  const float left = home.x + static_cast<float>(editor_behavior.get("left", -patrol).to_real(-patrol));
  const float right = home.x + static_cast<float>(editor_behavior.get("right", patrol).to_real(patrol));
  const double speed = editor_behavior.get("speed", 35).to_real(35.0);

  if (mode != "fixed") {
    float next_x = position.x + static_cast<float>(direction * speed * dt);
    // Clamping to the end before turning keeps a long step from overshooting the range. With left
    // equal to right the enemy stays on that spot.
    if (next_x >= right) {
      next_x = right;
      direction = -1;
    }
    if (next_x <= left) {
      next_x = left;
      direction = 1;
    }
    Vec2 target{next_x, home.y};
    if (mode == "fly") target.y += static_cast<float>(std::sin(clock * 2.6) * 9.0);
    if (mode == "jump") target.y -= static_cast<float>(std::abs(std::sin(clock * 2.0)) * 24.0);
    // Flyers ignore solids. For the other modes a blocked step is dropped whole, height included,
    // and only the heading turns, so the next step tries the other way.
    if (mode == "fly" || !embedded_at(target)) {
      position = target;
    } else {
      direction = -direction;
    }
  }
  // The AI isn't ticked during an authored patrol, but animate_art still mirrors the art by its
  // facing, so the heading is passed on here.
  if (ai) ai->facing = static_cast<float>(direction);
  touch_heroine();
}

CityAi* Enemy::city_ai() const { return dynamic_cast<CityAi*>(ai.get()); }

bool Enemy::preparing() const {
  if (!ai || caught || thrown) return false;
  return ai->state == AiState::Notice || ai->state == AiState::Tell || ai->state == AiState::Telegraph;
}

void Enemy::draw(eng::Canvas& canvas) {
  if (!caught && !thrown) {
    if (ai) ai->draw(canvas);
    return;
  }
  // Same centre offset and radius as the circle step_shot sweeps, so the bubble drawn is the
  // bubble that collides.
  canvas.draw_circle(BUBBLE_CENTRE, SHOT_RADIUS, BUBBLE_FILL);
  canvas.draw_arc(BUBBLE_CENTRE, SHOT_RADIUS, 0.0f, static_cast<float>(eng::TAU), 32, BUBBLE_RIM, 2.0f);
  canvas.draw_arc(BUBBLE_HIGHLIGHT_CENTRE, BUBBLE_HIGHLIGHT_RADIUS, 3.8f, 4.6f, 8, WHITE, 2.0f);
}

void Enemy::enter_tree() {
  if (!game) return;
  // Entering again (moved to another parent) keeps the holder, the AI and the art it has.
  if (!sprite) sprite = create_child<eng::Node2D>("Sprite");
  if (!ai) {
    if (game->is_forest()) {
      if (make_forest_ai) ai = make_forest_ai(*this);
    } else if (Levels::city_world(game->chapter)) {
      ai = std::make_unique<CityAi>(*this);
    }
  }
  // A cut-out never sets `raster`, so the child count is what stops a second copy being added when
  // the node enters the tree again.
  if (!raster && sprite->get_child_count() == 0) build_art();
  if (!spec.empty()) {
    z_index = static_cast<int>(spec.get("z", LAYER).to_real(LAYER));
    // Dividing by LAYOUT_SCALE turns the record's scale into a factor on the art: 0.25 gives 1 and
    // 0.5 gives 2. animate_art later rewrites x from the same record but leaves y as set here.
    sprite->scale = record_scale(spec) / LAYOUT_SCALE;
  }
}

void Enemy::physics_process(double dt) {
  if (!game || game->ended || is_queued_for_deletion()) return;
  // Scaled before anything uses it, so the clock, the shot and the behaviours all slow down or
  // speed up together.
  if (game->economy_enabled()) dt *= game->world_rate();

  if (window_mask) {
    Player* hero = game->player.get();
    if (hero) window_mask->center = hero->position - Vec2{0, 42};
    if (caught || thrown) {
      window_mask->radius = 100000.0f;
      visible = true;
    } else {
      window_mask->radius = hero ? hero->window_radius() : 0.0f;
    }
    if (window_mask->material) {
      window_mask->material->set_param("center", window_mask->center);
      window_mask->material->set_param("radius", window_mask->radius);
    }
  }

  clock += dt;

  if (caught) {
    follow_heroine();
  } else if (thrown) {
    step_shot(dt);
    // The shot may have just popped, hit or gone out of range, so there is nothing left to
    // animate.
    if (is_queued_for_deletion()) return;
  } else {
    step_behaviour(dt);
  }
  animate_art();
  queue_redraw();
}

void Enemy::step_behaviour(double dt) {
  if (ai && ai->jelly_hop()) {
    ai->hop(dt);
    return;
  }
  if (!editor_behavior.empty()) {
    tick_editor_behavior(dt);
    return;
  }
  if (ai) {
    // Candy Forest: a step that newly buries the enemy in a solid is undone.
    const bool forest = game->is_forest();
    const Vec2 before = position;
    // Only a move from free to buried is undone. An enemy that already overlaps a solid may keep
    // moving, otherwise it could never get out.
    const bool was_embedded = forest && embedded_at(before);
    ai->tick(dt);
    if (forest && !was_embedded && embedded()) {
      position = before;
      ai->blocked_by_solid();
    }
    return;
  }
  plain_patrol(dt);
}

void Enemy::follow_heroine() {
  Player* hero = game->player.get();
  if (!hero) return;
  // Held 32 in front of the heroine on the side she faces, swaying 3 up and down.
  position = hero->body_point(34) + Vec2{32.0f * hero->facing, static_cast<float>(3.0 * std::sin(clock * 4.0))};
}

void Enemy::step_shot(double dt) {
  eng::PhysicsWorld2D& space = get_tree()->service<eng::PhysicsWorld2D>();

  // 1. The safe part of the move.
  const Vec2 next = position + shot_velocity * static_cast<float>(dt);
  const float f = SolidSweep::fraction(space, position + SHOT_LIFT, next + SHOT_LIFT, SHOT_RADIUS);
  // f is the share of the path that is free: with a step of 10 and f = 0.4 the shot advances 4.
  position = position.lerp(next, f);

  // 2. A solid was met, or the shot started inside one: it pops where it is.
  if (f < 1.0f) {
    game->burst(position);
    game->sfx("pop");
    queue_free();
    return;
  }

  // 3. The first free enemy within reach with nothing solid between is knocked out with it.
  for (const eng::Weak<Enemy>& entry : game->enemies) {
    Enemy* other = entry.get();
    // The alive test stands before the reads of `caught` and `thrown`, because removed enemies
    // stay in the list. The shot itself is listed too and has to be skipped.
    if (other == this || !StageHost::alive(entry) || other->caught || other->thrown) continue;
    if (position.distance_to(other->position) > SHOT_HIT_REACH) continue;
    // A thin sweep of radius 1, not the shot's 20, so a nearby floor or corner doesn't shield an
    // enemy that has a clear line to the shot.
    if (SolidSweep::fraction(space, position + SHOT_LIFT, other->position + SHOT_LIFT, 1.0f) < 1.0f) continue;
    game->burst(position);
    game->burst(other->position);
    // Restocked or already scored enemies are knocked out as well, but add no points.
    if (!other->restocked && !other->rewarded) game->score += SHOT_SCORE;
    other->queue_free();
    queue_free();
    return;
  }

  // 4. Far from the heroine it is gone.
  Player* hero = game->player.get();
  if (hero && position.distance_to(hero->position) > SHOT_RANGE) queue_free();
}

void Enemy::plain_patrol(double /*dt*/) {
  const EnemyKind& row = kind_info();
  // Computed from the clock rather than added up, so it cannot drift and needs no dt. A rate of
  // 1.7 completes a swing in about 3.7 seconds, and the enemy stays within `patrol` of home.
  position = {home.x + static_cast<float>(std::sin(clock * row.rate) * patrol), home.y};
  if (row.motion == EnemyMotion::Fly) {
    // With y pointing down, this ranges from 17 above the home line to 1 below it.
    position.y += static_cast<float>(std::sin(clock * 2.6) * 9.0 - 8.0);
  } else if (row.motion == EnemyMotion::Bounce) {
    position.y -= static_cast<float>(std::abs(std::sin(clock * 2.0)) * 8.0);
  } else if (row.motion == EnemyMotion::Rock && sprite) {
    sprite->rotation = static_cast<float>(std::sin(clock * 3.0) * 0.08);
  }
  touch_heroine();
}

void Enemy::touch_heroine() {
  Player* hero = game->player.get();
  // Called again in every step the contact lasts; nothing here spaces the hits out.
  if (hero && position.distance_to(hero->body_point(12)) <= CONTACT_REACH) game->damage();
}

void Enemy::animate_art() {
  if (!sprite) return;
  const bool forest = game->is_forest();

  // 1. Frames, or the wobble of a single image.
  if (raster) {
    // At least 1, because it is the divisor of the frame loop below.
    const int frames = std::max(1, raster->hframes() * raster->vframes());
    const AiState state = ai ? ai->state : AiState::Idle;
    if (ai && ai->jelly_hop()) {
      if (!motion.empty()) raster->set_frame(static_cast<int>(motion.get("frame", 0).to_int()));
    } else if (forest) {
      // Frame 2 is the attack and frame 0 the tell. Otherwise frames 0 and 1 alternate five times
      // a second: at clock 0.7, 3 % 2 shows frame 1.
      raster->set_frame(state == AiState::Attack ? 2 : state == AiState::Tell ? 0 : static_cast<int>(clock * 5.0) % 2);
    } else if (kind_info().art == EnemyArt::City) {
      if (kind_info().two_pose) {
        raster->set_frame(state == AiState::Attack ? 1 : 0);
      } else {
        // Steps through the whole strip at five frames a second: with 4 frames at clock 1.5, 7 % 4
        // shows frame 3.
        raster->set_frame(static_cast<int>(clock * 5.0) % frames);
      }
    } else {
      raster->rotation = static_cast<float>(std::sin(clock * 7.0) * 0.045);
    }
  }

  // 2. Mirroring: the AI's facing (the city art faces left), else the patrol's swing.
  float a = std::cos(clock) < 0.0 ? -1.0f : 1.0f;
  if (ai && forest) {
    a = ai->facing == 0.0f ? 1.0f : ai->facing;  // a level notice has no side: keep the art showing
  } else if (ai) {
    a = -ai->facing;
  }
  const float b = spec.empty() ? 1.0f : record_scale(spec).x / LAYOUT_SCALE;
  const float c = spec.get("flip", false).to_bool() ? -1.0f : 1.0f;
  // Rebuilt from its factors in every step, so mirroring never accumulates. In the forest, facing
  // -1 with a record scale of 0.5 and flip set gives -1 * 2 * -1 = 2.
  sprite->scale.x = a * b * c;

  // 3. and 4. The bob, and the shake and tint of an attack in preparation.
  const bool shaking = preparing();
  sprite->position = {shaking ? static_cast<float>(std::sin(clock * 38.0) * 1.2) : 0.0f,
                      static_cast<float>(std::sin(clock * 7.0) * 0.5)};
  // Set on the holder, so a cut-out keeps its own tint beneath it, and written in every step so
  // that the tint clears when the preparation ends.
  sprite->modulate = shaking ? PREPARE_TINT : WHITE;
}

void Enemy::build_art() {
  eng::SceneTree& tree = *get_tree();

  if (game->is_forest() && make_forest_sheet) {
    // A window-only leaper's art is cut to the bubble window; the sheet's maker gives the mask
    // its material.
    if (kind_info().window_only && visibility_rule != "always") window_mask = WindowMask{};
    if (auto sheet = make_forest_sheet(*this)) {
      raster = sprite->add_child(std::move(sheet));
      if (window_mask && window_mask->material) raster->material = window_mask->material;
    } else {
      // Without a sheet there is nothing to cut, and dropping the mask also stops its updates in
      // physics_process.
      window_mask.reset();
    }
  }
  const EnemyKind& row = kind_info();
  if (!raster && row.art == EnemyArt::City) {
    auto strip = tree.service<CityArt>().enemy_sprite(kind);
    raster = sprite->add_child(strip ? std::move(strip) : bubble_sprite(tree));
  } else if (!raster && row.art == EnemyArt::CutOut) {
    auto piece = tree.service<ReferenceArt>().piece(row.cut_out);
    piece->modulate = row.tint;
    // `raster` stays null here, so animate_art picks no frame and adds no wobble; the cut-out
    // moves only with its holder.
    sprite->add_child(std::move(piece));
  } else if (!raster) {
    auto image = tree.service<ContentPaths>().load_texture("assets/art/vector/" + kind + ".svg");
    if (image) {
      auto vector = std::make_unique<eng::Sprite2D>("Vector");
      vector->set_texture(std::move(image));
      vector->scale = {VECTOR_SCALE, VECTOR_SCALE};
      vector->position = {0, -VECTOR_RAISE};
      raster = sprite->add_child(std::move(vector));
    } else {
      raster = sprite->add_child(bubble_sprite(tree));
    }
  }

  // Without any picture at all the enemy still shows, as a plain disc standing on its foot point.
  if (raster && !raster->texture()) {
    std::vector<Vec2> disc;
    disc.reserve(PLACEHOLDER_POINTS);
    for (int i = 0; i < PLACEHOLDER_POINTS; ++i) {
      // Centre (0, -10) and radius 10: point 4 lies at a quarter turn, which is (0, 0), the foot
      // point.
      disc.push_back(Vec2{0, -PLACEHOLDER_RADIUS} +
                     Vec2::from_angle(static_cast<float>(eng::TAU * i / PLACEHOLDER_POINTS)) * PLACEHOLDER_RADIUS);
    }
    auto* placeholder = sprite->create_child<eng::Polygon2D>("Placeholder");
    placeholder->set_polygon(std::move(disc));
    placeholder->set_color(PLACEHOLDER_COLOUR);
  }
}

}  // namespace noralune
