#pragma once
// The layout stage runtime: the stage host of every stage described by a layout document (4-2,
// 4-3 and 5-1 to 9-3), the root of the scene "scenes/stage_runtime". It builds the whole stage
// from one layout document when it enters the tree, plays it, and hands its puzzles and boss to
// one stage module (StageModule) made from the document's `modules` list.
//
// Two modes:
//   hosted  the application controller makes the scene, sets `stage_id` (the catalogue's runtime
//           stage id) and `hosted`, and adds it to the tree as a pausable child. The stage shows
//           the HUD bar with a pause button and reports its end with `run_finished`.
//   direct  a developer runs the scene by itself ("--stage=ID" or "--scene=scenes/stage_runtime");
//           the stage shows the developer HUD and notes and never reports a run.
// "--stage=" and "--region=" pick the stage and the start entry in direct runs (and in hosted
// runs of the development editor only: elsewhere a hosted run plays and records the stage the
// player chose). A hosted stage id is a world and stage number joined by a hyphen ("4-2").
//
// Start-up (enter_tree), in this order: the launch options; the stage id rule; the document's
// path and its reading through the content override; the classic branch (a "classic_v1"
// document in direct mode nests the whole application and starts that classic stage through
// it, one frame later, and then the runtime does nothing more); the layout validator; the
// flattened layout and the countdown; the stage module; the records; the rule groups and
// `enabled_groups`; the base background; the world node "TerrainAndPlayer" on canvas layer 3
// with the terrain and trim drawers; the world loop (ground solids, trim, notes, candies,
// load_prop); the ground order; interaction targets; balloon gadgets; the lamp order; the
// heroine and her input object; the finish gate; open barriers of disabled groups; enemies; the
// HUD layer; the effects drawer, the suspended bubble and the canal drawer; the dressing rows;
// the regional background; the sound players; `initialized` and warp_zone(0); music, the
// "--region=" warps, the content-debug overlay and the line
// "STAGE_RUNTIME_READY <n> records; no historical placement builder".
// A stage id that breaks the id rule logs "Invalid stage id", a document that cannot be read,
// is not for this stage, cannot run, or is classic in a hosted run logs
// "Missing or unsupported stage: <id>"; both end the program with exit code 1 and build nothing.
//
// Hooks:
//   enter_tree()         the start-up above, once.
//   physics_process(dt)  the fixed-rate update: nothing before start-up has finished, while
//                        `frozen` and once `ended`. It runs before the updates of the heroine and
//                        the enemies, which live in the world node below it. In order: play time
//                        and the action press's time; the attack edge (capture, else throw) and
//                        the hold (B, J, a long action press; the press that captured or threw
//                        charges nothing); gadget charging (0.72 a second, once per hold; letting
//                        go empties every partial charge); the suspended bubble; the carried
//                        prop; awning springboards; the module's tick; spinning parts; candy
//                        shimmer and pickup; tick_rewards (region checkpoint, lamps, particles).
//   process(dt)          the per-frame update, also after the run has ended: the music stops
//                        once ended; the world clock; while live, the hosted countdown (a
//                        time-out ends the run and this update) and the finish line; the view
//                        and drawers; the module's visual_tick; the regional background.
//   unhandled_input(ev)  the pause action (hosted), the jump keys and pad A, the action press
//                        (E, X, pad X: a release before 0.25 s is a tap, `interact`), pad Y, and
//                        the developer aids R, Shift+R and 1 to 5 (direct and development runs
//                        only: in hosted play they would be a free respawn and a warp).
//   exit_tree()          the module's `g` is cleared and the module dropped, the input object's
//                        host cleared, the music and sound players stopped and released.
//
// Ownership: the runtime owns every node it builds (all under itself or its world node) and the
// stage module for its life. The members below keep their names; the play loop, the stage
// module, the enemies and the HUD read them directly.
//
// What stage modules use (StageModule::g): they read every member; they WRITE only these, whose
// other writer is named:
//   props          sprites moved, textures swapped, tints changed (the runtime builds them)
//   targets, gadgets  entries added or changed (the runtime builds them and charges gadgets)
//   data.solids    set once to `grounds` by the puzzle-table modules (the runtime leaves it empty)
//   inventory      items the heroine holds (only modules write it; chest locks read it)
//   carried        the carried prop's id (the runtime's short press and respawn write it too)
//   water_carried  the heroine carries water (only modules set it; respawn clears it)
//   held_enemy     modules may take the captured enemy over (the runtime's capture and throw)
//   opened_chests  modules that open chests of their own add them (the runtime's chests)
//   score, reward_candies  points and reward candies added (the runtime adds its own)
//   events         records appended (the runtime appends its own)
//   the heroine's velocity and breath (her own update writes them every step)
// and call the building operations (vec, png, base, scaled_offset, local_point, attached, at,
// asset, region_at), shift, enable_top, consume, complete, mechanism, enabled, nearest_target,
// nearest_gadget, body_point, market_rope, sfx, damage, city_safe, gum_salted and dev_text.
// Modules add nodes of their own under the runtime or its `world`.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/core/variant.hpp"
#include "engine/core/weak.hpp"
#include "engine/math/color.hpp"
#include "src/classic/stage_host.hpp"
#include "src/runtime/runtime_entries.hpp"

namespace eng {
struct InputEvent;
class AudioPlayer;
class Button;
class Canvas;
class CanvasLayer;
class Image;
class Label;
class SceneTree;
class Sprite2D;
class StaticBody2D;
class Texture;
}  // namespace eng

namespace noralune {

class Game;
class HudBar;
class ReviewControls;
class StageBackgroundBase;
class StageBackgroundRegions;
class StageDrawer;
class StageModule;
struct LayoutCheck;

class StageRuntime : public StageHost {
 public:
  // --- Drawing layers ---------------------------------------------------------------------------
  static constexpr int WORLD_CANVAS_LAYER = 3;  // follows the camera
  static constexpr int HUD_CANVAS_LAYER = 5;
  static constexpr int CANAL_Z = -2;            // z inside the world
  static constexpr int TERRAIN_Z = 0;
  static constexpr int TRIM_Z = 1;
  static constexpr int EFFECTS_Z = 3;
  static constexpr int CANDY_Z = 4;
  static constexpr int BUBBLE_Z = 9;            // the suspended bubble
  static constexpr int PARTICLE_Z = 12;         // chest candies and lamp sparkles
  static constexpr int HEROINE_Z = 10;
  static constexpr int NOTE_Z = 15;

  // --- Numbers ------------------------------------------------------------------------------------
  static constexpr float REFERENCE_SCALE = 0.25f;  // art drawn at a quarter of its size
  static constexpr Vec2 FAR_POINT{-1000000.0f, -1000000.0f};  // where missing things are placed
  static constexpr float DEFAULT_WIDTH = 2400.0f;  // `data.width` before loading
  static constexpr double DEFAULT_TIME_LIMIT = 300.0;
  static constexpr int LIVES = 3;
  static constexpr double HIT_INVINCIBILITY = 1.5;
  static constexpr float TARGET_REACH = 43.0f;
  static constexpr float GADGET_REACH = 76.0f;
  static constexpr float BODY_RAISE = 17.0f;       // body_point: the heroine's position - (0, 17)
  static constexpr float CAPTURE_REACH = 75.0f;
  static constexpr float CAPTURE_BEHIND = 12.0f;   // how far behind her facing an enemy is still caught
  static constexpr Vec2 THROW_VELOCITY{360.0f, -20.0f};  // x times her facing
  static constexpr int CAPTURE_POINTS = 60;
  static constexpr int PUZZLE_POINTS = 50;
  static constexpr double SALT_LIFE = 4.0;
  static constexpr float SALT_REACH = 48.0f;
  static constexpr float SALT_TARGET_REACH = 230.0f;
  static constexpr float SALT_GROUND = 224.0f;
  static constexpr int SOUND_PLAYERS = 4;
  static constexpr float ONE_WAY_MARGIN = 2.0f;
  static constexpr float CHEST_LIFT = 12.0f;       // an opened chest's sprite rises by this x ratio y
  static constexpr double CHEST_NOTICE_SECONDS = 4.0;
  static constexpr double LAMP_NOTICE_SECONDS = 2.0;
  static constexpr double LIVES_NOTICE_SECONDS = 3.0;
  static constexpr eng::Color UNLIT_LANTERN{0.62f, 0.78f, 1.0f, 0.8f};
  static constexpr const char* LANTERN_SUFFIX = "/lantern.png";

  // --- Play -------------------------------------------------------------------------------------------
  static constexpr double SHORT_PRESS = 0.25;      // an action press released sooner is a tap
  static constexpr double GADGET_FILL_RATE = 0.72; // a gadget's charge per second of hold
  static constexpr Vec2 BUBBLE_AT{18, -36};        // the suspended bubble, from the heroine's feet
  static constexpr Vec2 CARRIED_AT{-6, -65};       // a carried prop's sprite, from her feet
  static constexpr float AWNING_RISE = 10.0f;      // an active awning stands this far above its home
  static constexpr Vec2 AWNING_BUBBLE_CORRECTION{-2, -2};
  static constexpr float AWNING_STAND = 4.0f;      // her feet this close to the awning's top
  static constexpr float AWNING_INSET = 6.0f;      // and this far inside both of its ends
  static constexpr float AWNING_LAUNCH = -340.0f;
  static constexpr float CANDY_REACH = 17.0f;
  static constexpr double CANDY_SHIMMER = 0.013;   // animation offset per unit of a candy's x
  static constexpr int CANDY_POINTS = 10;
  static constexpr size_t MAX_EVENTS = 512;        // the event log keeps the newest entries

  // --- Lamps and rewards ---------------------------------------------------------------------------------
  static constexpr float LAMP_TOUCH_GROWTH = 8.0f;   // a lamp's rectangle grown on every side
  static constexpr Vec2 HEROINE_BOX_CORNER{-8, -40}; // her box for lamps: from her feet
  static constexpr Vec2 HEROINE_BOX_SIZE{16, 40};
  static constexpr int LAMP_LIGHT_SIZE = 128;
  static constexpr float LAMP_LIGHT_ALPHA = 0.5f;
  static constexpr float LAMP_LIGHT_ENERGY = 0.55f;
  static constexpr float LAMP_LIGHT_DROP = 14.0f;    // the light stands this far below the lamp's top
  static constexpr int LAMP_SPARKLES = 8;
  static constexpr float SPARKLE_SPEED = 42.0f;
  static constexpr float SPARKLE_SCALE = 0.04f;
  static constexpr double SPARKLE_LIFE = 0.55;
  static constexpr int CHEST_CANDIES = 10;
  static constexpr Vec2 CHEST_CANDY_SIZE{12, 11};
  static constexpr double CANDY_HOMING_AGE = 0.4;    // a chest candy falls this long, then homes in
  static constexpr float CANDY_HOMING = 7.0f;        // its velocity: (body point - its position) x this
  static constexpr float CANDY_FALL = 100.0f;        // units per second per second while it falls

  // --- View ---------------------------------------------------------------------------------------------
  static constexpr float VIEW_WIDTH = 480.0f;
  static constexpr float VIEW_HEIGHT = 270.0f;
  static constexpr float SCROLL_LEAD = 240.0f;          // the camera keeps her this far from its left edge
  static constexpr float CAMERA_RELEASE_RIGHT = 240.0f; // a held camera lets go beyond this right of camera_x
  static constexpr float CAMERA_RELEASE_LEFT = 60.0f;   // ... or nearer than this
  static constexpr double CAMERA_EASE = 9.0;            // the scroll eases by 1 - e^(-9 dt)
  static constexpr double TIMER_ALARM = 30.0;           // the hosted timer flashes from here down
  static constexpr double TIMER_FLASHES = 3.0;          // thirds of a second
  static constexpr float QUAY_VIEW_MARGIN = 60.0f;
  static constexpr float QUAY_SINGLE_MAX = 528.0f;      // grounds up to this wide take one whole piece
  static constexpr std::array<float, 4> QUAY_WIDTHS{528, 432, 424, 416};  // the width of pieces 0 to 3
  static constexpr float QUAY_LEFT_CAP = 172.0f;
  static constexpr float QUAY_RIGHT_CAP = 135.0f;
  static constexpr float QUAY_TILE = 221.0f;            // the middle is filled with tiles at most this wide
  static constexpr float QUAY_MIDDLE_FROM = 688.0f;     // piece 0's image: left cap | middle | right cap
  static constexpr float QUAY_MIDDLE_TO = 1572.0f;
  static constexpr float QUAY_IMAGE_WIDTH = 2112.0f;
  static constexpr float TRIM_BOTTOM_MIN = 276.0f;      // trim hangs at least 6 below the design view
  static constexpr float TRIM_BOTTOM_DROP = 3.0f;
  static constexpr float TRIM_VIEW_MARGIN = 40.0f;

  // --- Log lines and messages ---------------------------------------------------------------------
  static constexpr const char* READY_LINE = "STAGE_RUNTIME_READY ";
  static constexpr const char* READY_TAIL = " records; no historical placement builder";
  static constexpr const char* CLASSIC_READY_LINE = "CLASSIC_JSON_READY ";
  static constexpr const char* INVALID_ID = "Invalid stage id";
  static constexpr const char* MISSING_STAGE = "Missing or unsupported stage: ";
  static constexpr const char* CHEST_NOTICE = "Sandık: 10 şeker × 10 puan";
  static constexpr const char* LIVES_NOTICE = "Canlar bitti — kayıt noktasında yeniden";
  static constexpr const char* LAMP_NOTICE = "Kayıt noktası etkin";

  StageRuntime();
  ~StageRuntime() override;
  StageRuntime(const StageRuntime&) = delete;
  StageRuntime& operator=(const StageRuntime&) = delete;

  // The classic stage host of a classic stage, from the classic layout adapter: the application
  // controller asks for classic stages here. No layout work at all.
  static std::unique_ptr<Game> create_game(eng::SceneTree& tree, int chapter, int stage, bool force_old = false);

  // --- Set before the runtime enters the tree --------------------------------------------------------
  std::string stage_id = "4-2";
  std::string layout_path;  // empty: stage_layout_path(stage_id)
  // Where a stage's layout document is packaged: "data/stages/<id>_layout.json".
  static std::string stage_layout_path(const std::string& id) { return "data/stages/" + id + "_layout.json"; }
  bool hosted = false;

  // --- Events -----------------------------------------------------------------------------------------
  // The run's end (success, run result): hosted runs only, at most once, by a deferred call.
  eng::Signal<bool, eng::Dictionary> run_finished;

  // --- A classic document -----------------------------------------------------------------------------
  // Whether the document read at start-up is a classic stage's (the runtime then nests the
  // application and starts that stage one frame later).
  bool classic_document() const;
  // The classic stage host the nested application runs, once it has started; else nullptr.
  Game* classic_host() const;

  // --- Built at start-up ------------------------------------------------------------------------------
  eng::Dictionary document;  // the document as read and validated
  eng::Dictionary layout;    // its flattened form
  eng::Dictionary records;   // record id -> layout record, in layout order
  std::vector<RuleGroup> rule_groups;         // in document order
  std::map<std::string, bool, std::less<>> enabled_groups;  // fixed at start-up
  std::unique_ptr<StageModule> puzzle;        // the stage module
  std::vector<Rect2> grounds;                 // sorted by left edge
  std::map<std::string, PropEntry, std::less<>> props;
  std::map<std::string, CarryItem, std::less<>> items;
  std::vector<InteractionTarget> targets;     // chest targets of props first, then the document's
  std::vector<BalloonGadget> gadgets;         // in document order
  std::vector<eng::Dictionary> checkpoints;   // the lamp records, by region index
  std::vector<TrimEntry> trim;
  std::map<std::string, eng::Sprite2D*, std::less<>> trim_sprites;
  std::vector<Vec2> candies;
  std::vector<eng::Sprite2D*> candy_sprites;  // parallel to candies
  std::vector<std::string> candy_styles;      // parallel to candies: "pink", "mint", "lemon" ...
  std::vector<CompositeSprite> composite_sprites;
  std::map<std::string, Vec2, std::less<>> k1_tents;  // awning gadget id -> its prop's home
  eng::Array dressing_log;                    // the dressing rows that name a prop
  std::map<std::string, std::shared_ptr<eng::Texture>, std::less<>> textures;  // png's cache, failures too
  eng::Node2D* world = nullptr;               // "TerrainAndPlayer"
  eng::CanvasLayer* world_layer = nullptr;
  std::unique_ptr<ReviewControls> input_object;  // `controls` points at it
  eng::Sprite2D* gate = nullptr;
  StageBackgroundBase* background = nullptr;
  StageBackgroundRegions* regional_background = nullptr;
  StageDrawer* terrain_drawer = nullptr;
  StageDrawer* trim_drawer = nullptr;
  StageDrawer* effects_drawer = nullptr;
  StageDrawer* canal_drawer = nullptr;
  eng::Sprite2D* suspended_bubble = nullptr;
  bool pixel_art = false;                     // the world's pictures are filtered nearest-neighbour
  bool capture_gadgets = false;               // the bubble action also charges gadgets

  // --- Play state --------------------------------------------------------------------------------------
  double phase = 0.0;           // play time, advanced by each live fixed-rate update
  bool action_held = false;
  double action_time = 0.0;
  bool joy_attack = false;
  bool enemy_attack_held = false;
  bool combat_consumed = false;
  bool bubble_latched = false;
  eng::Weak<Enemy> held_enemy;  // the captured enemy
  std::string carried;          // id of the carried prop, empty for none
  bool water_carried = false;
  std::set<std::string, std::less<>> solved;        // puzzle counters done
  std::set<std::string, std::less<>> mechanisms;    // balloon counters done
  std::set<std::string, std::less<>> inventory;     // items the heroine holds
  std::set<size_t> collected;                       // candy indexes picked up
  std::vector<LayoutSaltPatch> salt_patches;
  eng::Array events;            // the run's event log
  bool frozen = false;          // the runtime and the layout enemies skip their updates
  bool initialized = false;

  // --- Progress and the end of the run -----------------------------------------------------------------
  int checkpoint = 0;           // the respawn start entry (and region)
  std::string last_checkpoint_id;  // the lamp that is the respawn point; empty for the start entry
  int active_start = 0;         // the start entry whose camera_x holds the camera
  bool start_camera_locked = true;
  std::set<std::string, std::less<>> visited_lamps;
  std::set<std::string, std::less<>> opened_chests;
  int64_t reward_candies = 0;
  std::string reward_notice;
  double reward_timer = 0.0;
  int deaths = 0;
  bool finished = false;
  bool run_reported = false;
  int64_t candy_start = 0;      // the candy bank when the runtime was made
  std::vector<RewardParticle> reward_particles;

  // --- View and sound ------------------------------------------------------------------------------------
  double water_motion = 0.0;
  eng::CanvasLayer* hud_layer = nullptr;
  HudBar* hud_bar = nullptr;            // hosted only
  eng::Button* pause_button = nullptr;  // hosted only
  eng::Label* hud = nullptr;            // the developer HUD, shown in direct mode
  eng::Label* hint = nullptr;
  eng::AudioPlayer* music = nullptr;
  std::array<eng::AudioPlayer*, SOUND_PLAYERS> sounds{};
  int sound_index = 0;                  // the player the next effect takes

  // --- Building operations -------------------------------------------------------------------------------
  // The vector (first, second) of a list of two numbers; (0, 0) for anything else.
  static Vec2 vec(const eng::Variant& pair);
  // The picture at an image path through the content override, with mipmaps, loaded once per
  // runtime (a failure too). Paths outside the content tree give nothing.
  std::shared_ptr<eng::Texture> png(const std::string& path);
  // The record's point, or FAR_POINT.
  Vec2 base(std::string_view id) const;
  // An offset at the reference scale in world units for that record (mirrored for a flipped prop).
  Vec2 scaled_offset(std::string_view id, Vec2 p) const;
  Vec2 local_point(std::string_view id, Vec2 p = {}) const;
  // Where a child record stands when it moves rigidly with its parent prop.
  Vec2 attached(std::string_view child, std::string_view parent, Vec2 correction = {}) const;
  // The point of a layout anchor, or FAR_POINT.
  Vec2 at(std::string_view anchor) const;
  // A static body from a body spec at p (+ its offset x ratio), added to the world.
  eng::StaticBody2D* create_body(const eng::Dictionary& spec, Vec2 p, Vec2 ratio);
  // A static body covering the rectangle on collision layer 1, in the world.
  eng::StaticBody2D* solid(const Rect2& rect, bool one_way = false);
  // The highest region index whose start is at most x; 0 before every region.
  int region_at(float x) const;
  // The picture of an art key: the presentation's `assets`, else the stage module's asset_path.
  std::shared_ptr<eng::Texture> asset(std::string_view key);
  // Quay piece N ("quay_" + N) of the terrain material's `pieces`.
  std::shared_ptr<eng::Texture> tex(std::string_view name);
  // A developer text in the world at the point (direct mode only).
  eng::Label* note(const std::string& text, Vec2 point);
  // A pink candy at the point.
  eng::Sprite2D* sweet(Vec2 point);
  // Builds one prop record: sprite, entry, top body, barrier, clip window, carry item, chest
  // target, label, spinning parts, lamp.
  void load_prop(const eng::Dictionary& record);
  // Makes, places and adds the enemy of a layout enemy record (also for later spawns).
  Enemy* spawn_layout_enemy(const eng::Dictionary& record);
  // The record's ratio: its scale / the reference scale, per axis.
  Vec2 ratio_of(std::string_view id) const;

  // --- Objectives ------------------------------------------------------------------------------------------
  bool enabled(std::string_view group) const;
  // False when a disabled group lists id in its `field` ("targets" or "gadgets").
  bool entry_enabled(std::string_view id, std::string_view field) const;
  // The distinct counters of the enabled groups of a category, in group order.
  std::vector<std::string> active_counters(std::string_view category) const;
  int done_count(std::string_view category) const;
  // Every active puzzle and balloon counter is done (none counts as done).
  bool objectives_met() const;
  // Solves a puzzle counter once: +50 points, "SOLVED " + id.
  void complete(std::string_view id);
  // Marks a balloon counter done once: "MECHANIC " + id.
  void mechanism(std::string_view id);

  // --- Props and targets -------------------------------------------------------------------------------------
  // The heroine's position - (0, 17).
  Vec2 body_point() const;
  // The target within 43 of body_point, or nullptr; valid until `targets` changes.
  const InteractionTarget* nearest_target();
  // The gadget within 76 of body_point, or nullptr; valid until `gadgets` changes.
  BalloonGadget* nearest_gadget();
  // The short action press: a chest is the runtime's, anything else the module's.
  void interact();
  void shift(std::string_view prop, Vec2 p);
  void enable_top(std::string_view prop, bool on);
  void consume(std::string_view prop);
  // Opens the chest of a short press when its lock allows; true when it opened now.
  bool open_chest(const InteractionTarget& chest);

  // --- Lamps, rewards and respawn -----------------------------------------------------------------------------
  // The last step of each fixed-rate update: the region checkpoint, lamps, reward particles.
  void tick_rewards(double dt);
  // Makes the lamp the respawn point; its first touch lights it.
  void activate_lamp(const eng::Dictionary& lamp);
  // The start entry k, clamped to the entries.
  eng::Dictionary start_record(int k) const;
  int clamp_start(int k) const;
  // Where the heroine comes back at a lamp.
  Vec2 checkpoint_spawn(const eng::Dictionary& lamp) const;
  void reset_player();
  void warp_zone(int k);
  // Reloads the current scene: the runtime starts over from its document (direct mode).
  void restart_run();
  // The run result: chapter, stage, score, candies, total_candies, stars, seconds, deaths,
  // balance, in this order.
  eng::Dictionary run_result();
  // The key and pad aids of development (R, Shift+R, 1 to 5) and "--stage="/"--region=" apply.
  bool developer_aids() const { return options_apply(); }

  // --- View --------------------------------------------------------------------------------------------------
  bool dev_text() const { return !hosted; }
  // Developer texts (direct mode), redraws, the camera (dt 0 jumps) and the hosted HUD bar.
  void update_view(double dt);
  // The developer HUD's base texts (direct mode).
  void update_hud();
  void refresh_regional_background();
  // The hosted timer box flashes: at most 30 s left, in thirds of a second.
  bool timer_blinks() const;
  // The world rectangle the view shows.
  Rect2 view_rect() const;
  // The terrain drawer: "pixel_tiles" tiles each block's own art, anything else draws quay pieces.
  void draw_terrain(eng::Canvas& canvas);
  // The trim drawer: trim hanging from the lower edge of the view.
  void draw_flowers(eng::Canvas& canvas);
  void draw_effects(eng::Canvas& canvas);
  void draw_market_effects(eng::Canvas& canvas);
  void draw_canal(eng::Canvas& canvas);
  // The module's rope texture from a to b, 2 units thick; nothing for a far point.
  void market_rope(eng::Canvas& canvas, Vec2 a, Vec2 b);

  // --- The stage host contract ----------------------------------------------------------------------------------
  void damage(bool fall = false) override;
  void sfx(std::string_view kind) override;
  void burst(Vec2 pos) override;
  bool is_forest() const override { return false; }
  bool economy_enabled() const override { return false; }
  double world_rate() const override { return 1.0; }
  Enemy* capture_target() override;
  bool capture() override;
  bool throw_enemy() override;
  int64_t candy_balance() const override;
  bool city_safe(bool include_grip = true) const override;
  Rect2 city_visible_rect() const override;
  bool city_attack_visible(Vec2 pos) const override;
  int city_attackers() const override;
  Vec2 salt_target(Vec2 source) const override;
  void salt_trail(Vec2 source, std::optional<Vec2> target = std::nullopt) override;
  bool gum_salted(Vec2 point) const override;
  void add_city_hazard(Vec2 pos, Vec2 velocity, std::string_view kind, double life, Enemy* source = nullptr) override;
  eng::Signal<bool, eng::Dictionary>& end_signal() override { return run_finished; }

  // Ends the run (finish, time-out, the last life in hosted mode): play stops and, in hosted
  // mode, `run_finished` (success, run_result) is delivered once by a deferred call.
  void end_run(bool success);
  // The finish: past the gate's x - 40 with every objective met.
  bool at_finish() const;

 protected:
  void enter_tree() override;
  void exit_tree() override;
  void physics_process(double dt) override;
  void process(double dt) override;
  void unhandled_input(eng::InputEvent& ev) override;

 private:
  // Start-up steps, in the order enter_tree runs them; false ends the start-up.
  bool read_options();
  bool read_stage();
  void start_classic();
  void finish_classic();
  bool validate();
  void load_layout();
  void enter_records();
  void build_rule_groups();
  void create_background();
  void build_world_layer();
  void build_world();
  void build_targets();
  void build_gadgets();
  void build_player();
  void build_gate();
  void open_barriers();
  void spawn_enemies();
  void build_hud_layer();
  void create_hosted_hud();
  void build_world_extras();
  void build_dressing_log();
  void extend_background();
  void build_sounds();
  void start_music();
  void update_hud_bar();
  void finish_developer_texts();
  const eng::Node* hud_view() const;
  float camera_x_of(int start) const;
  float scroll_target() const;
  void draw_pixel_tiles(eng::Canvas& canvas, const eng::Array& blocks);
  void draw_quay(eng::Canvas& canvas);
  void finish_start_up();
  // Logs the failure line and ends the program with exit code 1.
  void fail(const std::string& line);

  // The world loop's builders.
  void build_ground(const eng::Dictionary& record);
  void build_trim(const eng::Dictionary& record);
  void build_candy(const eng::Dictionary& record);

  // The fixed-rate update's pieces, in the order it runs them.
  bool combat_and_hold(double dt);
  static double charge_after(double charge, double dt);
  void charge_gadgets(bool hold, BalloonGadget* gadget, double dt);
  // The bubble at her hand; charge is the charging gadget's charge, or -1 when none charges.
  void place_suspended_bubble(bool at_gadget, double charge);
  void place_carried_prop();
  void spring_awnings();
  void spin_components();
  void tick_candies();
  void tick_particles(double dt);
  void prune_logs();
  // Lamp lighting: the shaded picture, the light and the sparkles.
  void light_lamp(const eng::Dictionary& lamp);
  // The pixels of a picture, read again from its file when only the driver's copy is left.
  eng::Image unlit_pixels(const eng::Texture& unlit) const;
  // Chest candies: ten particles from an opened chest.
  void spill_chest_candies(const PropEntry& chest);
  void add_particle(std::shared_ptr<eng::Texture> texture, Vec2 at, Vec2 scale, Vec2 velocity, bool candy);
  // Key and pad presses of the runtime's own input.
  void press_action(bool pressed);
  void press_jump(bool pressed, bool fresh);

  // The number of each "--region=" argument, in order; words that are no number are left out.
  std::vector<int> region_options() const;
  // The "--stage=" and "--region=" options apply to this run.
  bool options_apply() const;

  std::vector<int> region_warps_;
  bool classic_pending_ = false;    // the nested application waits for its first frame
  uint64_t classic_frame_ = 0;
  eng::Node* nested_app_ = nullptr;
  int classic_region_ = 0;
  bool started_ = false;
  std::string hud_text_;   // update_hud's texts, finished by update_view
  std::string hint_text_;
  std::shared_ptr<eng::Texture> lamp_glow_;  // the light of lit lamps, made on the first one
};

}  // namespace noralune
