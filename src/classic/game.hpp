#pragma once
// The classic stage host: the 2D node that runs one classic stage (the three stages of each of
// worlds 1 to 3, and stage 4-1). It builds the stage when it enters the tree, runs the fixed-rate
// play loop (world time, candies, lamps, the gate, the timer, particles), takes the hits on the
// heroine, offers its actors the stage services (capture and throw, ovens and jars, wind, gum
// bridges, city bubbles, salt, enemy hazards), moves the camera and the backdrops, draws the
// world of worlds 2 and 3, and reports the end of the stage with `finished` and the run result.
//
// The classic layout adapter creates it (StageLegacyAdapter::create_game) and sets `chapter`,
// `stage`, `authored_data`, `layout_document` and `force_legacy_layout`; the application
// controller adds it to the tree as a pausable child and frees it after `finished` or when the
// player leaves or restarts the stage. Everything it builds is its own child, and each actor's
// `game` is set before the actor enters the tree.
//
// Hooks, in the order they run:
//   enter_tree()         builds the stage, in this order: availability, level dictionary, content
//                        notice, candy economy, backdrops, atmosphere, decor, ovens, solids, the
//                        Candy Forest controller and foreground, window-only platforms, the
//                        bubble window, bubble lifts, enemies, extra layout records, candies, the
//                        heroine, the camera, the HUD layer (touch controls, pause button, HUD
//                        painter), music, the effect pool and last the hint cards.
//   physics_process(dt)  the fixed-rate update. It runs before the updates of every node it
//                        built (parents first, children in the order they were added); only the
//                        hint cards run after everything by their raised priority. Nothing
//                        happens once `ended` is set.
//   draw(canvas)         the world drawing behind the actors (layer 0): worlds 2 and 3 by the
//                        host itself, Candy Forest and stage 4-1 by their art libraries.
//   exit_tree()          stops the music and every effect player and clears their streams.
//
// `finished` is emitted at most once, from inside the update (or the hit) that ends the stage,
// right after `ended` is set. The application controller takes the host out of the tree in
// answer and the host is freed at the end of the frame: after emitting, the emitting code
// returns at once and touches neither the tree nor any actor.
//
// All state is in plain members (below) that actors, the HUD, the hint cards and the application
// read by these names; the documented writers change them directly.
//
// The classic services the heroine asks for (soft_fall, player_time_rate, legacy_player_speed,
// near_oven, cook, wind_at, gum_bridge, blow_city_bubble) are virtual, so that a test stage can
// answer them in place of a whole built stage.
//
// The code: game.cpp builds the stage, game_play.cpp runs it (the update, hits, the end),
// game_services.cpp serves the actors, game_view.cpp moves the camera and draws. The services of
// single worlds live in their own classes, which the host's operations answer through: world 2's
// ovens and jars in OvenKitchen, world 3's wind in WindField, stage 4-1's in CityServices; what
// the host asks of Candy Forest's own pieces goes through ForestHooks.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/core/variant.hpp"
#include "engine/core/weak.hpp"
#include "src/classic/level_data.hpp"
#include "src/classic/stage_host.hpp"
#include "src/classic/stage_layers.hpp"

namespace eng {
class AudioPlayer;
class Button;
class Camera2D;
class Canvas;
class CanvasLayer;
class Control;
class Sprite2D;
class StaticBody2D;
}  // namespace eng

namespace noralune {

class BubbleLift;
class CityBubble;
class CityEconomy;
class CityHazard;
class ContextHints;
class Controls;
class ForestWorld;
class Hud;
class SourPlatform;
class StageAtmosphere;

// One candy still in the stage. Each candy carries its own colour, so two candies at one spot
// keep their own colours and collecting one leaves the other's alone.
struct Candy {
  Vec2 pos;
  std::string colour = "pink";  // "pink", "mint" or "lemon"
  bool hidden = false;          // Candy Forest: one of the level's hidden candies (window only)
};

// A burst particle, moved and aged in world time.
struct Particle {
  Vec2 position;
  Vec2 velocity;
  double life = 0.0;  // seconds left
};

// One hit that cost a heart, as the run result and the QA "DAMAGE " line carry it.
struct DamageRecord {
  Vec2 position;  // the heroine's feet at the hit
  bool fall = false;
  double seconds = 0.0;  // `elapsed` at the hit

  // {position: [x, y], fall, seconds}.
  eng::Dictionary to_dictionary() const;
};

// A salt patch laid by a salting enemy in stage 4-1.
struct SaltPatch {
  Vec2 pos;
  double time = 0.0;     // `world_clock` when laid
  float radius = 48.0f;
};

// A Candy Forest gum bridge: a one-way 54x8 static body and its age in stage seconds.
struct GumBridge {
  eng::StaticBody2D* body = nullptr;
  double age = 0.0;
};

// The Candy Forest sky cross-fade at a point: two backdrop art keys and the weight of `to`.
struct BackdropMix {
  std::string from;
  std::string to;
  float weight = 0.0f;
};

// The drawing layers (BACKDROP_LAYER ... ACTOR_LAYER, HUD_CANVAS_LAYER) are the StageLayers.
class Game : public StageHost, public StageLayers {
 public:
  // --- Numbers of the play loop -------------------------------------------------------------
  static constexpr int BACKDROP_COUNT = 5;
  static constexpr int EFFECT_PLAYERS = 5;
  static constexpr double START_TIME = 300.0;    // the stage timer at the start and after a time-out
  static constexpr double TIMER_ALARM = 30.0;    // warnings and the HUD blink from here down
  static constexpr double TOAST_SECONDS = 3.5;
  static constexpr float BODY_HEIGHT = 22.0f;    // the heroine's body point above her feet
  static constexpr float CANDY_REACH = 22.0f;
  static constexpr float MAGNET_REACH = 130.0f;
  static constexpr float MAGNET_SPEED = 280.0f;
  static constexpr int CANDY_SCORE = 10;
  static constexpr int HEART_EVERY = 100;        // candies per extra heart
  static constexpr float LAMP_REACH = 35.0f;
  static constexpr float GATE_REACH = 35.0f;
  static constexpr double REFILL_SECONDS = 1.0;  // at a lamp, per breath refill
  static constexpr int BURST_PARTICLES = 8;
  static constexpr float BURST_SPEED = 42.0f;
  static constexpr double PARTICLE_LIFE = 0.55;
  static constexpr float CAMERA_LEAD = 65.0f;
  static constexpr float CAMERA_SMOOTHING = 7.0f;

  // The keys of the run result, in the order `result` builds them.
  static constexpr std::array<std::string_view, 32> RESULT_KEYS{
      "chapter",      "stage",          "score",         "candies",         "total_candies", "stars",
      "seconds",      "health",         "captures",      "recipes",         "window_distance", "wind_distance",
      "perfect_pops", "damage",         "gum_climbs",    "ceiling_distance", "wall_distance", "corner_turns",
      "lifts",        "bubble_shots",   "bubble_hits",   "bubble_pops",     "salt_dries",    "balance",
      "spent",        "purchases",      "time_left",     "timeouts",        "forest_solved", "forest_events",
      "spring_bounces", "flow_ride_ticks"};

  Game();
  ~Game() override;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // --- Set by the creator before the host enters the tree -----------------------------------
  // (`chapter` is a common member.)
  int stage = 0;                            // stage index from 0 (0 to 2)
  std::optional<LevelData> authored_data;   // converted from the authored layout document; empty: code-built
  eng::Dictionary layout_document;          // the authored document itself, for inspection only
  bool force_legacy_layout = false;         // the creator was told to ignore authored layouts

  // --- Built when the host enters the tree ----------------------------------------------------
  std::unique_ptr<CityEconomy> economy;     // on every classic stage, live or not
  ForestWorld* forest = nullptr;            // Candy Forest stages only
  std::array<eng::Sprite2D*, BACKDROP_COUNT> backdrops{};
  std::array<eng::Sprite2D*, BACKDROP_COUNT> backdrop_overlays{};  // Candy Forest only
  StageAtmosphere* atmosphere = nullptr;    // worlds 2 and 3 draw into it
  std::vector<eng::Node2D*> decor_nodes;    // the placed props, in `data.decor` order
  std::vector<eng::StaticBody2D*> solid_bodies;  // one per `data.solids` rectangle
  std::vector<SourPlatform*> sour_bodies;   // window-only platforms, in `data.sour` order
  std::vector<BubbleLift*> lifts;           // in `data.lifts` order
  eng::Camera2D* camera = nullptr;
  eng::CanvasLayer* hud_layer = nullptr;    // canvas layer 1
  eng::Control* hud = nullptr;              // the full-screen control of the HUD layer
  Hud* hud_painter = nullptr;               // the classic HUD painter inside `hud`
  eng::Button* pause_button = nullptr;      // invisible; the painter draws the pause box under it
  ContextHints* contextual_hints = nullptr;
  eng::AudioPlayer* music = nullptr;        // bus "Music"
  std::array<eng::AudioPlayer*, EFFECT_PLAYERS> effects{};  // bus "Effects", used in turn by sfx
  int64_t effect_index = 0;  // effects started so far; the next takes player effect_index % EFFECT_PLAYERS

  // --- Play state ----------------------------------------------------------------------------
  std::vector<Candy> collectibles;          // the candies not yet collected
  int candy_count = 0;                      // candies collected in this stage
  double elapsed = 0.0;                     // stage seconds (unscaled)
  int timer_warning = -1;                   // last warning second, -1 when none
  Vec2 checkpoint;                          // the respawn point (3 above the lamp it came from)
  bool checkpoint_reached = false;
  std::vector<Vec2> visited_lamps;          // every lamp ever lit, in lighting order
  float furthest_x = 0.0f;                  // the largest x at which the heroine stood on a floor
  double checkpoint_breath = 0.0;           // seconds at lamps toward the next breath refill
  eng::Weak<Enemy> carried;                 // the enemy the heroine holds
  std::vector<std::string> jars;            // world 2: ingredient kinds, in capture order, at most 2
  std::vector<GumBridge> gum_bridges;       // Candy Forest, in laying order, at most 2
  std::vector<SaltPatch> salt_patches;      // stage 4-1
  std::vector<eng::Weak<CityHazard>> city_hazards;  // stage 4-1 and telegraphing enemies, at most 3 live
  double restock_clock = 0.0;               // stage 4-1: world seconds toward the next lift restock pass
  std::vector<Particle> particles;
  std::string toast_text;
  double toast_time = 0.0;                  // seconds left of the toast on show
  float canopy_camera_y = -1.0f;            // stage 1-2 camera rule
  float canopy_camera_view_height = -1.0f;

  // --- Counters of the run result ------------------------------------------------------------
  int recipes_cooked = 0;
  int checkpoint_refills = 0;
  std::vector<DamageRecord> damage_history;
  int lifts_ridden = 0;
  int bubble_shots = 0;
  int bubble_hits = 0;
  int bubble_pops = 0;
  int salt_dries = 0;
  double window_distance = 0.0;
  int timeouts = 0;

  // --- Events ----------------------------------------------------------------------------------
  // The stage ended (success, run result); at most once, never when the player leaves.
  eng::Signal<bool, eng::Dictionary> finished;
  // The candy economy opened a shop; the application shows the candy shop screen.
  eng::Signal<> shop_requested;

  // --- The common contract ---------------------------------------------------------------------
  void damage(bool fall = false) override;
  void sfx(std::string_view key) override;
  void burst(Vec2 pos) override;
  bool is_forest() const override;
  bool economy_enabled() const override;
  double world_rate() const override;
  Enemy* capture_target() override;
  bool capture() override;
  bool throw_enemy() override;
  int64_t candy_balance() const override;
  bool city_safe(bool include_grip = true) const override;
  Rect2 city_visible_rect() const override;
  bool city_attack_visible(Vec2 pos) const override;
  Vec2 salt_target(Vec2 source) const override;
  void salt_trail(Vec2 source, std::optional<Vec2> target = std::nullopt) override;
  bool gum_salted(Vec2 point) const override;
  void add_city_hazard(Vec2 pos, Vec2 velocity, std::string_view kind, double life, Enemy* source = nullptr) override;

  // What the application controller asks of a host.
  eng::Signal<bool, eng::Dictionary>& end_signal() override;
  eng::Signal<>* shop_requested_signal() override;
  bool offers_toast() const override;
  // Shows the text of key for 3.5 s; on Candy Forest stages and in stage 4-1 only "timer_out".
  void toast(std::string_view key) override;
  ShopEconomy* shop_economy() override;
  // World 2: empties the jars, restocks the ingredients and toasts "restocked".
  void discard_ingredients() override;

  // --- Play loop, hits and the end -------------------------------------------------------------
  // One hit; timeout is set only by the stage timer (a time-out ignores invincibility).
  void damage(bool fall, bool timeout);
  // Returns the heroine to `back` without a hit (soft hazards, the first fall of stage 1-1).
  virtual void soft_fall(Vec2 back);
  // Ends the stage successfully (the gate, the stage 1-2 exit celebration).
  void complete();
  // 1 + the index of the first lamp of `checkpoints` within 4 of the point; 0 for none.
  int lamp_order(Vec2 point) const;
  // Moves the respawn point to the best lamp passed on the floor (run during a hit, not in 4-1).
  void respawn_point();
  virtual double player_time_rate() const;
  // Always 1.0: the heroine multiplies her run speed by it.
  virtual double legacy_player_speed() const;
  // The run result: a dictionary of the 32 RESULT_KEYS.
  eng::Dictionary result() const;

  // --- Building ------------------------------------------------------------------------------
  // A new enemy actor for the enemy record, added to the host and appended to `enemies`.
  Enemy* spawn_enemy(const EnemySpec& record);
  // Places the pause button (and the touch pause area) on the HUD strip's pause box.
  void layout_hud();

  // --- Capture, ingredients, wind, gum bridges and stage 4-1 services ---------------------------
  bool capture_enemy(Enemy* target);
  virtual bool near_oven() const;
  Vec2 nearest_oven() const;
  virtual bool cook();
  // World 2, while the heroine has no wings: respawns the missing ingredient enemies.
  void restock();
  // The wind at a point (world 3).
  virtual Vec2 wind_at(Vec2 point) const;
  // Lays a gum bridge under the heroine's feet (Candy Forest, "bridge" effect).
  virtual void gum_bridge();
  virtual void blow_city_bubble();
  void clear_city_bubbles();
  // The heroine's gum-trail dot a salting enemy at source would aim at, or NO_POINT.
  Vec2 salt_target(Vec2 source, bool visible_only) const;
  void clear_city_hazards();
  // The stage 4-1 upkeep with the world-scaled step: bubbles, salt patches, the lift restock.
  void city_tick(double dt);
  // The bubble lift that takes a captured enemy, or nullptr (the enemy is then carried).
  BubbleLift* lift_for(const Enemy& enemy) const;
  // One step of the lift restock clock; at most one enemy respawned per 1.2 world seconds.
  void lift_restock(double dt);

  // --- Camera, backdrops and drawing --------------------------------------------------------------
  // Draws one candy in its colour, timed by `world_clock`; the art libraries call it too.
  void draw_candy(eng::Canvas& canvas, const Candy& candy) const;
  BackdropMix forest_backdrop_mix(float x) const;
  // The forest art key of the sky at x.
  std::string forest_backdrop(float x) const;
  void draw(eng::Canvas& canvas) override;

  // The touch controls, when `controls` is the host's own; nullptr otherwise.
  Controls* touch_controls() const;

  // --- Where the stage is and how it is seen -----------------------------------------------------
  // Stage 4-1, Dozodov Ozez: the one classic stage of world 4.
  bool city_stage() const;
  // The view the stage is shown in: the nearest off-screen view above the host, else the main view.
  const eng::Node& view() const;
  // How far the safe rectangle's top lies below the top of the view, in stage units.
  float safe_top_inset() const;

  // The fixed-rate update, run directly: a step of 0 brings the stage and its camera to a
  // heroine who was just moved (a teleport) without letting any time pass.
  void fixed_step(double dt) { physics_process(dt); }

 protected:
  void enter_tree() override;
  void exit_tree() override;
  void physics_process(double dt) override;

  // Steps of the fixed-rate update, run by physics_process in this order.
  void step_timer(double dt);
  void step_camera(double dt);
  void step_backdrops();
  void age_gum_bridges(double dt);
  void step_candies(double dt);
  void step_lamps(double dt);
  void step_gate();
  void step_particles(double dt);

  // Steps of the build, run by enter_tree in this order.
  void build_backdrops();
  void place_decor();
  void build_solids();
  void build_forest();
  void build_lifts();
  void build_extra_records();
  void build_candies();
  void build_player();
  void build_camera();
  void build_hud();
  void build_audio();
  void build_hints();

  // The world drawing of worlds 2 and 3, the gum bridges, world 3's wind streams, particles.
  void draw_worlds_2_3(eng::Canvas& canvas) const;
  void draw_gum_bridges(eng::Canvas& canvas) const;
  void draw_wind_stream(eng::Canvas& canvas, Vec2 origin, int depth) const;
  void draw_particles(eng::Canvas& canvas) const;

 private:
  // The visible rect of physics step `visible_step_`, taken at its first question after the
  // camera stepped (zero: none taken). Every enemy asks it in every step.
  mutable Rect2 visible_rect_;
  mutable uint64_t visible_step_ = 0;
};

}  // namespace noralune
