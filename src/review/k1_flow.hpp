#pragma once
// The K1 flow blockout: region K1 of the Dozodov Ozez market played through as five 480-px
// screens with its own simple hero. Bring a scale's weight to its pan to lift its cage gate,
// bounce over a sunken floor on an inflated awning, climb to the key, open the reward chest,
// pass the combined test of the second scale and awning, and leave by the exit cage. Enemies,
// interaction rules and the HUD all live in this one node; nothing is saved.
//
// A driver (a test, a pilot) may set `automated` and steer with `manual_axis` and `manual_jump`,
// stop everything with `frozen`, and read what happened in `events`.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/rect2.hpp"
#include "engine/canvas/node2d.hpp"
#include "src/review/capped_log.hpp"
#include "src/review/k1_hero.hpp"
#include "src/review/k1_pictures.hpp"

namespace eng {
class Camera2D;
class CanvasLayer;
class Label;
class Sprite2D;
class StaticBody2D;
}  // namespace eng

namespace noralune {

class K1Flow : public eng::Node2D {
 public:
  static constexpr float WIDTH = 2400.0f;
  static constexpr const char* R1 = "res://game_assets/ch4_2_v2/k1/";
  static constexpr const char* R2 = "res://game_assets/ch4_2_v2/k1_r2/";
  static constexpr const char* SCENE = "scenes/reviews/k1_flow";

  struct Balance {
    float x = 0;         // the scale's post
    float weight_x = 0;  // where its loose weight lies
    eng::Sprite2D* weight = nullptr;
    eng::Sprite2D* beam = nullptr;
    eng::Sprite2D* gate = nullptr;
    eng::StaticBody2D* body = nullptr;  // the gate's solid
    bool open = false;
  };
  struct Spring {
    float x = 0;
    float base_y = 0;  // top of the awning at rest
    float w = 0;
    bool active = false;
    eng::Sprite2D* sprite = nullptr;
    eng::StaticBody2D* body = nullptr;  // a one-way solid 5 px thick
    float top = 0;                      // where the solid's top is now
  };
  struct Enemy {
    std::string kind;
    eng::Vec2 home;
    eng::Vec2 feet;
    eng::Vec2 size;
    float span = 0;
    float speed = 0;
    float dir = 1;
    eng::Sprite2D* sprite = nullptr;
    double timer = 0;
    bool attack = false;
    bool active = true;
  };

  K1Flow();
  ~K1Flow() override;

  std::unique_ptr<K1Hero> hero;
  eng::Camera2D* camera = nullptr;
  eng::Node2D* far_layer = nullptr;
  eng::Node2D* mid_layer = nullptr;
  eng::CanvasLayer* hud_layer = nullptr;
  eng::Label* hud = nullptr;
  std::vector<eng::Rect2> terrain;
  std::vector<Enemy> enemies;
  std::vector<Balance> balances;
  std::vector<Spring> springs;
  eng::Sprite2D* key_sprite = nullptr;
  eng::Sprite2D* chest = nullptr;
  eng::Sprite2D* exit_gate = nullptr;

  double time = 0;
  int facing = 1;
  eng::Vec2 checkpoint{60, 224};
  double hurt_time = 0;
  int hits = 0;
  int carrying = -1;
  bool key_taken = false;
  bool chest_open = false;
  bool completed = false;
  eng::Vec2 last_feet;

  bool automated = false;
  float manual_axis = 0;
  bool manual_jump = false;
  bool frozen = false;
  CappedLog events;

  void interact();
  void respawn();
  void tick_enemy(Enemy& enemy, double dt);
  void update_view(double dt);
  // The HUD line for the current state (valid until the next call).
  const char* hud_text() const;

  // Pictures that could not be read (empty when the art is whole).
  const std::vector<std::string>& missing_pictures() const;

  void draw(eng::Canvas& canvas) override;

 protected:
  void ready() override;
  void physics_process(double dt) override;
  void unhandled_input(eng::InputEvent& ev) override;

 private:
  const std::shared_ptr<eng::Texture>& picture(std::string_view key);
  eng::Sprite2D* art(std::string_view key, const eng::Rect2& rect, int z = 0, eng::Node* parent = nullptr);
  void ground(const eng::Rect2& rect, bool one_way);
  void text_at(const std::string& text, eng::Vec2 point, float size = 10);
  void make_balance(float x, float weight_x, float gate_x);
  void make_spring(float x, float y, float w);
  void make_enemy(const char* kind, eng::Vec2 feet, eng::Vec2 size, float span, float speed);
  void build_backdrop();
  void update_springs(double dt, bool was_on_floor);
  void hit(const Enemy& enemy);

  std::unique_ptr<K1Pictures> pictures_;
  mutable char hud_buffer_[160] = {};
  std::string hud_line_;  // reused every update
};

}  // namespace noralune
