#include "src/classic/city_hazard.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/player.hpp"
#include "src/classic/solid_sweep.hpp"
#include "src/classic/stage_host.hpp"
#include "src/classic/stage_layers.hpp"

namespace noralune {

using eng::Color;
using eng::Vec2;

namespace {

constexpr Vec2 BOX{12, 12};         // a moving hazard leaves with this box around it
constexpr float TOUCH_SWEEP = 1.0f;  // the radius of the sight test toward the heroine
constexpr float BODY_POINT = 10.0f;

// Drawing.
constexpr eng::Rect2 PUDDLE{-21, -4, 42, 7};
constexpr float PUDDLE_CORNER = 3.0f;
constexpr Color TOFFEE{213 / 255.0f, 144 / 255.0f, 79 / 255.0f};         // d5904f
constexpr Color TOFFEE_EDGE{1, 242 / 255.0f, 184 / 255.0f};              // fff2b8
constexpr Color BONBON{247 / 255.0f, 182 / 255.0f, 220 / 255.0f};        // f7b6dc
constexpr Color BONBON_RIM{48 / 255.0f, 22 / 255.0f, 40 / 255.0f};       // 301628
constexpr Color BONBON_SHINE{1, 244 / 255.0f, 223 / 255.0f};             // fff4df

eng::Rect2 box_around(Vec2 p) { return {p - BOX / 2, BOX}; }

}  // namespace

CityHazard::CityHazard() : eng::Node2D("CityHazard") { z_index = StageLayers::ACTOR_LAYER; }

void CityHazard::draw(eng::Canvas& canvas) {
  if (kind == "toffee") {
    eng::StyleBoxFlat puddle;
    puddle.bg_color = TOFFEE;
    puddle.border_color = TOFFEE_EDGE;
    puddle.set_border_width_all(1);
    puddle.set_corner_radius_all(PUDDLE_CORNER);
    puddle.shadow_size = 0;
    canvas.draw_style_box(puddle, PUDDLE);
    return;
  }
  canvas.draw_circle({}, RADIUS, BONBON);
  canvas.draw_arc({}, RADIUS, 0, 6.2831853f, 16, BONBON_RIM, 2);
  canvas.draw_line({-3, -2}, {3, 2}, BONBON_SHINE, 2);
}

void CityHazard::physics_process(double step) {
  if (!game || game->ended) return;

  // 1. Its enemy must still be able to attack.
  if (source.id() != 0) {
    const Enemy* maker = source.get();
    if (!StageHost::alive(source) || maker->caught || maker->thrown || !game->city_attack_visible(maker->position)) {
      queue_free();
      return;
    }
  }

  // 2. Life and the next point, in world time.
  const double dt = step * game->world_rate();
  life -= dt;
  const Vec2 next = position + velocity * static_cast<float>(dt);
  const bool moving = velocity != Vec2{};

  // 3. A shot leaving the screen vanishes.
  if (moving) {
    const eng::Rect2 visible = game->city_visible_rect();
    if (!visible.encloses(box_around(position)) || !visible.encloses(box_around(next))) {
      queue_free();
      return;
    }
  }

  // 4. Solids and the end of its life.
  eng::SceneTree* tree = get_tree();
  eng::PhysicsWorld2D* space = tree ? &tree->service<eng::PhysicsWorld2D>() : nullptr;
  const float safe = moving && space ? SolidSweep::fraction(*space, position, next, RADIUS) : 1.0f;
  if (life <= 0.0 || safe < 1.0f) {
    position = position.lerp(next, safe);
    queue_free();
    return;
  }

  // 5. The move and the touch on the heroine.
  position = next;
  const Player* heroine = game->player.get();
  if (!heroine || game->city_safe()) return;
  const Vec2 body = heroine->body_point(BODY_POINT);
  if (body.distance_to(position) > TOUCH_REACH) return;
  if (space && SolidSweep::fraction(*space, position, body, TOUCH_SWEEP) < 1.0f) return;
  if (kind == "toffee") {
    game->player->toffee_time = TOFFEE_SLOW;
  } else {
    game->damage();
    queue_free();
  }
}

}  // namespace noralune
