#pragma once
// The heroine controller: the one character the player steers, the stage host's `player`. A
// character body (a 15x30 box standing on her feet; collision layer 2, mask 1) that runs, jumps,
// flies on wings, the wind and balloons, glides, blows and releases her bubble (with the breath
// that feeds it, the Candy Forest bubble window and the world 3 pop launch), captures, throws,
// cooks, opens shops, shoots city bubbles and, in stage 4-1, grips and rides gum tracks.
//
// She runs unchanged on both stage hosts and reaches the stage only through `game`: the common
// contract (StageHost), and the classic extensions (`classic()`) only after `is_forest()`,
// `economy_enabled()` or `chapter` said that the host is the classic one. Each step she asks the
// host's `controls`; she reads input herself only for the `balloon` action and, in `stick_up`,
// the pads and keys that climb down a gum wall.
//
// `position` is the middle of her feet; `velocity` (of the body) is in world units per second
// even while her time runs faster or slower. All state is in the plain members below; hosts,
// enemies, the HUD, the hint cards and the world controllers read and set them by these names.
//
// Hooks:
//   enter_tree()         builds her box and visuals (`sprite` holding `actor`, `bubble_art`,
//                        `wing_art`) and shows the idle frame. The host has set `game` and
//                        `position` (the spawn) before.
//   physics_process(dt)  one fixed-rate step, in a fixed order: cool-downs, exhaustion, the
//                        stage 1-2 bottle, time scaling, timers, jumps, the bubble button, the
//                        bubble hold, run, gravity and the flight aids, the move, the stage
//                        bounds, falls and hazards, animation, and last the controls'
//                        `end_frame`. In stage 4-1, while gripping a gum track, the attached
//                        step of `city_step` replaces everything after the timers. Nothing
//                        happens once the host has `ended`.
//   draw(canvas)         balloons, the shield ring, the magnet ring, the glide canopy and the
//                        world 3 sweet-spot ring, in her local space (feet at the origin).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/character_body_2d.hpp"
#include "src/classic/level_data.hpp"

namespace eng {
class Canvas;
class Polygon2D;
class Sprite2D;
}  // namespace eng

namespace noralune {

class BubbleRule;
class CityEconomy;
class Game;
class StageHost;

// One dot of the gum trail she lays while riding a track.
struct TrailDot {
  Vec2 p;
  double t = 0.0;  // the host's `world_clock` when laid
};

class Player : public eng::CharacterBody2D {
 public:
  // --- Body and drawing ----------------------------------------------------------------------
  static constexpr Vec2 BODY_SIZE{15, 30};  // centred 15 above her feet
  static constexpr uint32_t BODY_LAYER = 2;
  static constexpr uint32_t BODY_MASK = 1;

  // --- Movement ------------------------------------------------------------------------------
  static constexpr float RUN_SPEED = 135.0f;
  static constexpr float RUN_ACCELERATION = 1000.0f;
  static constexpr float JUMP_VELOCITY = -278.0f;
  static constexpr float DOUBLE_JUMP_VELOCITY = -250.0f;
  static constexpr float DOUBLE_JUMP_LIMIT = -150.0f;  // refused while rising faster
  static constexpr double COYOTE_TIME = 0.1;
  static constexpr double JUMP_BUFFER = 0.12;
  static constexpr float GRAVITY = 740.0f;
  static constexpr float BUBBLE_GRAVITY_FOREST = 480.0f;
  static constexpr float BUBBLE_GRAVITY = 150.0f;
  static constexpr float BUBBLE_FALL_CAP = 45.0f;
  static constexpr float WING_VELOCITY = -120.0f;
  static constexpr double WING_BREATH = 5.0;   // per second
  static constexpr double BALLOON_FLIGHT = 15.0;
  static constexpr float GLIDE_FALL = 48.0f;
  static constexpr double GLIDE_BREATH = 30.0;  // per second
  static constexpr double GLIDE_TIME = 1.2;     // per airtime
  static constexpr float CEILING_LINE = 84.0f;  // the top bound of stages without a `top` rule
  static constexpr float FALL_OUT_Y = 330.0f;

  // --- Bubble and breath ---------------------------------------------------------------------
  static constexpr double BUBBLE_GROWTH = 0.72;     // size per second
  static constexpr double BUBBLE_RECOVERY = 2.0;    // unscaled seconds without a bubble after exhaustion
  static constexpr double WINDOW_LINGER = 5.0;
  static constexpr double WINDOW_CLOSE = 0.3;
  static constexpr double LINGER_THRESHOLD = 0.15;  // smallest released size that lingers
  static constexpr double WARNING_SECONDS = 2.0;
  static constexpr double WARNING_PULSE = 5.0;      // pulses per second
  static constexpr double WALK_FPS = 14.0;
  static constexpr double RIDE_SIZE = 0.82;         // world 3: the bubble carries her on the wind

  // --- Gum tracks ----------------------------------------------------------------------------
  static constexpr float TRACK_SPEED = 92.0f;
  static constexpr double TRACK_BREATH = 6.0;  // per second, for tracks without `breath_rate`
  static constexpr double TRAIL_LIFE = 8.0;    // world seconds a trail dot lives
  static constexpr double LAND_COOLDOWN = 0.25;
  static constexpr double DETACH_COOLDOWN = 0.35;
  // A pad stick (and the touch joystick, downward) counts for climbing beyond this.
  static constexpr float STICK_DEAD_ZONE = 0.45f;

  Player();
  ~Player() override;

  StageHost* game = nullptr;  // set by the host before she enters the tree
  // Another handling of the bubble button (see BubbleRule); nullptr: the classic one.
  std::shared_ptr<BubbleRule> bubble_rule;
  // Candy Forest: interaction points walked onto within this many seconds of a press still count;
  // a blown bubble captures from this size.
  static constexpr double FOREST_LATE_PRESS = 0.25;
  static constexpr double FOREST_CAPTURE_SIZE = 0.15;

  // --- Movement state --------------------------------------------------------------------------
  float speed = RUN_SPEED;
  float facing = 1.0f;           // +1 right, -1 left
  double coyote = 0.0;           // seconds in which a ground jump is still allowed
  double jump_buffer = 0.0;      // seconds a jump press is remembered
  double lift_support = 0.0;     // seconds of standing on a moving support, set from outside; counts as floor
  bool extra_jump_used = false;  // the double jump of this airtime is spent
  double glide_left = GLIDE_TIME;
  bool gliding = false;          // a glide is active in this step
  bool wings = false;            // world 2, set by the host's cook
  double balloon_time = 0.0;     // seconds left of the balloon flight
  double toffee_time = 0.0;      // seconds of toffee slowness (a toffee puddle sets 0.35)
  double caramel_slow = 0.0;     // seconds of caramel slowness (set from outside)
  double wind_distance = 0.0;    // run statistic
  double action_flash = 0.0;     // seconds of the stage 4-1 blow pose after a bubble press

  // --- Breath, bubble and window ---------------------------------------------------------------
  double breath = 100.0;         // 0 to 100
  bool bubbling = false;         // a bubble is held in this step
  double bubble_size = 0.0;      // 0 to 1
  double bubble_age = 0.0;       // seconds since the held bubble started
  double bubble_cooldown = 0.0;  // recovery left after exhaustion (unscaled time)
  double window_hold = 0.0;      // seconds left of the window linger (Candy Forest)
  double window_size = 0.0;      // the size the lingering window keeps
  double forest_press = 0.0;     // Candy Forest: seconds the bubble button has been held
  bool forest_was_held = false;
  bool forest_consumed = false;  // this hold was used by a press action and blows no bubble
  double invincible = 0.0;       // seconds of invulnerability left; set by the host and world controllers
  int pop_boosts = 0;            // world 3 perfect pops (run statistic `perfect_pops`)
  int captures = 0;              // raised by the host's capture (run statistic)

  // --- Animation and visuals ---------------------------------------------------------------------
  std::string animation = "idle";  // a key of the frame sets
  double animation_time = 0.0;
  double walk_phase = 0.0;
  eng::Node2D* sprite = nullptr;          // holder of `actor`: mirrored, rotated and blinked as a whole
  eng::Sprite2D* actor = nullptr;         // her 4x5 frame sheet
  eng::Polygon2D* bubble_art = nullptr;   // the "gum_ball" cut-out shown as her bubble
  eng::Polygon2D* wing_art = nullptr;     // the "wings" cut-out, behind her

  // --- Gum tracks (stage 4-1) --------------------------------------------------------------------
  bool gum = true;                        // tracks may be gripped
  std::optional<GumTrack> track;          // the track being ridden; empty when not attached
  float track_s = 0.0f;                   // distance along the track from its first point
  float track_move = 1.0f;                // +1 or -1: last direction of travel along it
  double stick_cooldown = 0.0;            // seconds before a track may be gripped again
  std::vector<TrailDot> trail;            // the gum trail, oldest first
  int corner_turns = 0;
  int gum_climbs = 0;
  double ceiling_distance = 0.0;
  double wall_distance = 0.0;
  // The last feet point at which her box was known to fit: where a free-spot search that finds
  // nothing puts her, instead of the requested point.
  Vec2 last_free_position;

  // The host as the classic stage host, or nullptr under the layout stage runtime. Use it only
  // after is_forest(), economy_enabled() or `chapter` said the host is the classic one.
  Game* classic() const;

  // --- Movement ----------------------------------------------------------------------------------
  bool attached() const { return track.has_value(); }
  // The track's normal while attached, else (0, -1).
  Vec2 up_dir() const;
  // The point `distance` along up_dir from her feet (enemies use 12, hazards 10, the carried
  // enemy 34, candies 22).
  Vec2 body_point(float distance = 22.0f) const;
  // Ends the balloon flight at once.
  void pop_balloons();

  // --- Bubble and breath -------------------------------------------------------------------------
  // Breath above 0 and no recovery running.
  bool bubble_available() const;
  // Ends bubble, window and glide and starts the 2 s recovery.
  void exhaust_bubble();
  // The release of a bubble that does not linger (with the world 3 launch); sound "pop".
  void pop();
  bool sweet_spot() const;
  // Estimated real seconds until breath runs out while bubbling; infinity when not relevant.
  double bubble_seconds_left() const;
  bool bubble_warning() const;
  double bubble_warning_pulse() const;
  // The held bubble absorbs an enemy hit.
  bool shielded() const;
  float window_radius() const;
  bool window_open() const;
  // The linger fraction the window drawing shows.
  double window_left() const;
  void close_window();
  // Picks the animation and frame for f: below 4 walking, below 6 airborne, else idle.
  void set_frame(int f);
  void draw_balloons(eng::Canvas& canvas) const;

  // --- Gum tracks --------------------------------------------------------------------------------
  Vec2 segment_dir() const;
  float track_length() const;
  // The stage 4-1 step: the attached ride, or, when free, the bubble press.
  void city_step(double dt);
  // -1, 0 or +1 from the pads' left sticks and d-pads, the keys S and Down, and the touch
  // joystick's downward push.
  int stick_up() const;
  void ride_track(double dt);
  void turn_corner(int index, float end_fraction);
  // Leaves any track and stands at the nearest free spot to the point (also the teleport).
  void land(Vec2 point);
  void detach(Vec2 velocity);
  // The nearest place near the point where her box fits; `last_free_position` when none does.
  Vec2 free_spot(Vec2 point, Vec2 escape = {0, -1}, std::optional<Vec2> anchor = std::nullopt) const;
  // Grips a gum track in reach; after every move in stage 4-1 while not attached.
  void try_attach();

  void draw(eng::Canvas& canvas) override;

  // What a bubble rule asks of her and her stage.
  // A timed effect of the live candy economy runs.
  bool effect(std::string_view key) const;
  // The classic host's `carried` holds an enemy that is still alive.
  bool carrying() const;
  bool in_forest() const;  // Candy Forest
  // The Candy Forest controller's interaction, and whether it uses up the press.
  bool forest_interact();
  bool forest_consumes() const;

 protected:
  void enter_tree() override;
  void physics_process(double dt) override;

  // Steps of the physics step that belong to the bubble (outside stage 4-1).
  // The bubble button: what a press does in Candy Forest and on the other classic stages.
  void press_bubble(double dt);
  // The bubble hold: holding, releasing, the window linger and the breath refill.
  void hold_bubble(double dt);
  // Animation: clock, walk phase and frame.
  void animate(double dt);

 private:
  // The candy economy where it is live (Candy Forest and stage 4-1), else nullptr.
  CityEconomy* live_economy() const;
  bool in_city() const;    // stage 4-1
  bool on_stage_1_2() const;
  bool riding_wind() const;  // world 3, on a bubble of at least RIDE_SIZE
  static bool is_ceiling(const GumTrack& t);
  // An index of the level's `tracks`.
  bool has_track(int index) const;
  void learn_hint(std::string_view id) const;
  // Exhaustion, before the bubble and again before the move: breath at 0 ends the bubble, the
  // window and the glide.
  void check_exhaustion();
  // The steps of physics_process, in its order (dt already scaled by her own time).
  // Time scaling: the rate her own time runs at (the candy economy's, else 1).
  double own_time_rate() const;
  // Timers: invulnerability, slowness, the blow pose and the grip cool-down; the floor renews
  // the double jump and the glide.
  void count_down(double dt);
  // Jumps: coyote time, the jump buffer, the ground jump and the double jump.
  void jump(double dt);
  // Run: toward the axis at the run speed, slowed by toffee or caramel.
  void run(float axis, double dt);
  // Gravity: the pull of this step; a heavy bubble pulls less and caps the fall.
  float weigh_down();
  // Flight aids: wings, the wind of world 3, else gravity in the air.
  void fly(float axis, float g, bool jump_held, double dt);
  // Balloons of the candy economy: starting a flight and flying it.
  void ride_balloons(float g, bool jump_held, double dt);
  // The glide while the jump is held on the way down.
  void glide(bool jump_held, double dt);
  // Stage bounds: the top line, the gum track grip of stage 4-1, the sides.
  void keep_in_stage();
  // Falls and hazards: falling out, soft hazards and hazards under her feet; true when a soft
  // hazard returned her and the step ends there.
  bool fall_or_hazard();
  // Stage 4-1 while attached: the bubble press, the jump off, or the ride (replaces every step
  // after the timers).
  void attached_step(double dt);
  // Stage 4-1 while free: what a bubble press does.
  void city_press();
  // Salt under her feet lets go of the track; true when it did.
  bool release_if_salted();
  // The Candy Forest controller's hooks: the stage 1-2 bottle and vehicles, and interactions.
  bool bottle_moves(double dt);
  bool vehicle_carries() const;
};

}  // namespace noralune
