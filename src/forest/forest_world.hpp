#pragma once
// The forest world controller: the rule object of a Candy Forest stage, and itself the
// controller of stage 1-1. It owns the stage's puzzles (mechanisms, their doors, the carried root
// key, the snap trap and its sprouts, enemy shots), answers the host's questions about the bubble
// window, lamps and safety, handles the heroine's bubble presses and screen taps, and draws the
// mechanisms in the ordinary world and again inside the bubble window.
//
// The classic stage host creates it after the level solids, sets `game` and keeps it as
// `forest` for the whole stage; it is never rebuilt on a respawn. The controllers of stages 1-2
// and 1-3 derive from it and replace some of its hooks.
//
// All state is in the plain public members below, read by the host (run result, first rescue),
// the window-only platforms (springs, flow rides, solved keys), the hint cards and the painters.
// Another edition may put its own prompts on a live controller (`prompt_style`, asked first by
// `draw_point_icon`); nothing lives in hidden state, so its painters read what they need here.
//
// Hooks, in the order they run:
//   enter_tree()          z index -2; a door collider (layer 1) for every mechanism with a door.
//   physics_process(dt)   stage 1-1's rules: charges, the key walk-in, shots, the snap trap and
//                         its sprouts. It runs after the host and before the window-only
//                         platforms, the enemies and the heroine. Nothing while the heroine is
//                         gone or the stage has ended.
//   unhandled_input(ev)   a touch or left click within 18 units of a prompt acts as a bubble press.
//   draw(canvas)          the ordinary pictures of the mechanisms, the key, prompts, shots and
//                         sprouts (z -2, behind the host's world drawing).
// The bubble window drawing calls `draw_revealed` on its own canvas, clipped to the window.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/node2d.hpp"
#include "engine/core/variant.hpp"
#include "src/classic/level_data.hpp"
#include "src/classic/stage_layers.hpp"

namespace eng {
class Canvas;
class StaticBody2D;
struct InputEvent;
}  // namespace eng

namespace noralune {

class Game;
class PromptStyle;
class Player;

// A solve, as the run result stores it.
struct ForestEvent {
  std::string kind;           // the forest solve key
  double seconds = 0.0;       // the host's `elapsed` at the solve
  std::optional<int> hits;    // the stage 1-3 boss's own events carry its hits

  // {kind, seconds[, hits]}.
  eng::Dictionary to_dictionary() const;
};

// An enemy shot alive in the stage.
struct ForestProjectile {
  Vec2 pos;
  Vec2 vel;            // units per second
  std::string kind;    // "seed", "needle", "salt", "wave", ...
  double life = 0.0;   // seconds left
  std::string target;  // stage 1-3: the loom a shuttle flies to
};

// A sprout spat by the stage 1-1 snap trap.
struct Sprout {
  Vec2 pos;
  Vec2 vel;
  bool ground = false;
  double life = 0.0;
  float face = 1.0f;  // -1 or 1
};

class ForestWorld : public eng::Node2D {
 public:
  static constexpr int LAYER = StageLayers::FOREST_LAYER;
  static constexpr float WINDOW_LIFT = 42.0f;      // the window centre above her feet
  static constexpr float PROMPT_TAP = 18.0f;       // a tap this near a prompt is a press
  static constexpr float PROMPT_SHOWN = 100.0f;    // prompts within this of her are drawn
  static constexpr double PROJECTILE_LIFE = 2.1;
  static constexpr size_t MAX_PROJECTILES = 6;
  static constexpr size_t MAX_SPROUTS = 2;
  static constexpr float LAMP_SAFETY = 52.0f;      // near a lamp she is safe

  // Stage 1-1's fixed points.
  static constexpr Vec2 SNAP{16770, 224};          // the snap trap's foot
  static constexpr Vec2 SPROUT_SPAWN{16770, 184};
  static constexpr float SEAL_SPAN = 30.0f;        // half the distance between a seal's terminals
  static constexpr Vec2 CIRCUIT_LAMP{12800, 224};
  static constexpr Vec2 CIRCUIT_PROMPT{12800, 166};
  static constexpr Vec2 KEY_REST{16690, 204};
  static constexpr Vec2 LOCK{16870, 204};
  static constexpr float LOCK_WALK_IN = 16835.0f;
  static constexpr double SNAP_CYCLE = 3.8;

  ForestWorld();
  ~ForestWorld() override;

  // --- Members ----------------------------------------------------------------------------------
  Game* game = nullptr;  // set by the host before the controller enters the tree
  // Another edition's button prompts (see PromptStyle); nullptr: the classic ones.
  std::shared_ptr<PromptStyle> prompt_style;
  std::map<std::string, bool, std::less<>> solved;        // forest solve key -> true
  std::map<std::string, double, std::less<>> charge;      // hold-type mechanisms: seconds held
  std::map<std::string, eng::StaticBody2D*, std::less<>> doors;  // mechanism kind -> its door
  std::vector<ForestEvent> events;                        // every solve, in order
  std::vector<ForestProjectile> projectiles;
  int springs = 0;        // bounces off spring platforms
  int flow_rides = 0;     // physics ticks spent riding an active flow platform
  bool carrying_key = false;
  bool first_rescue = true;  // the host forgives the first fall before x 815
  std::vector<Sprout> sprouts;
  bool snap_gone = false;
  double snap_float = 0.0;
  double last_snap_phase = 0.0;

  // --- The controller contract --------------------------------------------------------------------
  // The heroine exists and her window radius >= distance(point, window centre) + margin; a
  // negative margin widens the circle.
  virtual bool inside(Vec2 point, float margin = 0.0f) const;
  // Records a solve once: its door opens after the current physics step, an event is logged and
  // the effect "cook" plays.
  virtual void solve(std::string_view key);
  bool is_solved(std::string_view key) const;
  // Stage 1-1: false only for the circuit lamp until the circuit is solved.
  virtual bool lamp_enabled(Vec2 lamp) const;
  // Where the root key is: beside the carrying heroine, else at its rest point.
  virtual Vec2 key_point() const;
  // A hit that got through drops the carried key and clears the shots; sprouts stay.
  virtual void reset_transient();
  // Whether a press that interacted blows no bubble for the rest of its hold.
  virtual bool consumes_bubble_on_interact() const;
  // The heroine's bubble press: the first rule that applies acts; false when nothing did.
  virtual bool interact();
  // The prompts, in order: the key or its lock, the circuit, seals near her, shops near her.
  virtual const std::vector<Vec2>& interaction_points() const;
  virtual void draw_point_icon(eng::Canvas& canvas, Vec2 point) const;
  // Near a lamp or while invincible: enemies, shots and the trap cannot hurt her.
  virtual bool safe() const;
  // An enemy shot, unless 6 are alive.
  virtual void projectile(Vec2 point, Vec2 velocity, std::string_view kind);
  // Whether a window-only platform may hold now (on top of its window test): by default when it
  // needs no key or its key is solved.
  virtual bool platform_enabled(const SourSpec& spec) const;
  // The highest solid top spanning x that lies no more than 6 above from_y; 340 when none.
  virtual float ground_under(float x, float from_y) const;
  virtual bool catch_sprout();
  virtual void tick_sprouts(double dt);
  // Stage 1-1's sour-world pictures, drawn by the bubble window on its clipped canvas.
  virtual void draw_revealed(eng::Canvas& canvas) const;

  // The window centre (her feet - (0, 42)) and radius; radius 0 without her.
  Vec2 window_centre() const;
  float window_radius() const;
  // The snap cycle's phase now: world time modulo 3.8 s.
  double snap_phase() const;

  void draw(eng::Canvas& canvas) override;

 protected:
  void enter_tree() override;
  void physics_process(double dt) override;
  void unhandled_input(eng::InputEvent& event) override;

  // Steps of stage 1-1's physics update.
  void step_charges(double dt);
  void step_key_walk_in();
  void step_projectiles(double dt);
  // How fast a shot of the kind gains downward speed (units/s²): seeds fall, the rest fly straight.
  virtual float shot_gravity(std::string_view kind) const;
  void step_snap_trap();
  void build_doors();
  Player* heroine() const;

  mutable std::vector<Vec2> points_;  // what interaction_points() last listed
};

}  // namespace noralune
