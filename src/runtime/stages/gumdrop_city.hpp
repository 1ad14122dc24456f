#pragma once
// The stage 4-2 module: the market and canal district's hand-built puzzles and balloon
// mechanics on fixed record ids of its document; its boat is always required.
//
// Five regions of 3840 units: the market (scale, chest, awning), the tram courtyard (tram
// wheel, rail switch, battery and elevator), the prism arcade (mirrors, crescent, prism), the
// rooftop garden (vine, irrigation, bucket) and the canal bridge (sluice, drawbridge, gear).
// Each puzzle and balloon is a rule group of the document whose id is its objective counter;
// a group the document disables, or whose records are missing, does nothing and leaves its
// gate open. The module also draws the district's ropes, light, water and falling candy, the
// canal behind the world, and maps the stage's art keys to its art folders.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec2.hpp"
#include "src/runtime/stage_module.hpp"

namespace noralune {

struct PropEntry;

class GumdropCity : public StageModule {
 public:
  // --- The district's fixed places ---------------------------------------------------------------
  static constexpr float REGION_WIDTH = 3840.0f;
  static constexpr float CANAL_FROM = 15360.0f;
  static constexpr float CANAL_TO = 19200.0f;
  static constexpr eng::Vec2 MOON_AT{10372, 183};
  static constexpr eng::Vec2 MOON_SIZE{20, 24};
  static constexpr float BUCKET_DROPS_X = 13706.0f;
  static constexpr float VALVE_DROPS_X = 12814.0f;
  static constexpr float SLUICE_WATER_X = 16612.0f;
  static constexpr float SLUICE_WATER_WIDTH = 76.0f;
  static constexpr eng::Vec2 GEAR_AT{17940, 150};
  static constexpr eng::Vec2 BOAT_ROPE_FROM{15930, 162};
  static constexpr eng::Vec2 BOAT_NEAR{16080, 180};

  // --- Puzzle numbers -----------------------------------------------------------------------------
  static constexpr float TILT_START = 0.12f;
  static constexpr float TILT_RATE = 0.3f;       // radians per second
  static constexpr float TILT_PER_UNIT = 0.06f;
  static constexpr float PAN_TRAVEL = 76.0f;
  static constexpr double BALANCE_SECONDS = 0.5;
  static constexpr float GATE_LIFT = 60.0f;
  static constexpr float GATE_SPEED = 35.0f;
  static constexpr float SOLVED_GATE_ALPHA = 0.35f;
  static constexpr float TRAM_PUSH = 85.0f;
  static constexpr float TRAM_BRAKE = 4.0f;      // units per second per second
  static constexpr float DEAD_END = 180.0f;
  static constexpr float THROUGH_END = 900.0f;
  static constexpr float SWITCH_SOLVED_PAST = 200.0f;
  static constexpr float ELEVATOR_BOTTOM = 200.0f;
  static constexpr float ELEVATOR_TOP = 110.0f;
  static constexpr float ELEVATOR_SPEED = 24.0f;
  static constexpr float BEAM_REACH = 500.0f;
  static constexpr float MIRROR_HALF = 22.0f;
  static constexpr float MIRROR_STEP = 0.35f;    // radians per state away from the aligned one
  static constexpr float RECEIVER_REACH = 7.0f;
  static constexpr double VINE_RATE = 0.45;
  static constexpr double WATER_RATE = 0.25;
  static constexpr double BUCKET_RATE = 0.16;
  static constexpr std::array<float, 3> WATER_LEVELS{252, 205, 160};
  static constexpr float WATER_SPEED = 22.0f;
  static constexpr float BRIDGE_OPEN = 0.65f;    // radians with no balloon under it
  static constexpr float KEY_REACH = 23.0f;
  static constexpr float SLUICE_KEY_REACH = 25.0f;

  // --- Stage labels -------------------------------------------------------------------------------
  static constexpr const char* ROUTE_THROUGH = "GEÇİŞ →";
  static constexpr const char* ROUTE_DEAD_END = "ÇIKMAZ ×";

  std::string_view id() const override { return "gumdrop_city"; }
  ModuleRequirements requirements() const override;

  // --- Operations (in the order the stage overrides them) ------------------------------------------
  void tick(double dt) override;
  // The light puzzle: the beam from the emitter off both mirrors toward the receiver.
  void trace_beam();
  void draw_effects(eng::Canvas& canvas) override;
  void draw_market_effects(eng::Canvas& canvas) override;
  void draw_canal(eng::Canvas& canvas) override;
  void interact() override;
  void charge(std::string_view kind) override;
  eng::Vec2 gadget_point(const BalloonGadget& gadget, eng::Vec2 p) override;
  bool target_available(const InteractionTarget& target) override;
  std::string asset_path(std::string_view key) override;
  std::shared_ptr<eng::Texture> bubble_texture() override;
  std::shared_ptr<eng::Texture> rope_texture() override;
  std::string item_label(std::string_view prop_id) override;
  std::string action_label(std::string_view kind) override;
  void visual_tick(double dt) override;

  // The image path of an art key by the stage's folder map, without the packaged-file test of
  // keys outside it ("" for a key that is no plain name).
  static std::string mapped_path(std::string_view key);
  // The drawbridge's angle with that many balloons under it.
  static float bridge_angle(int balloons);

  // --- State ----------------------------------------------------------------------------------------
  int scale_slot = -1;        // the pan holding the weight: 0 left, 1 right, -1 none
  double balance_time = 0.0;
  float tilt = TILT_START;
  int route = 0;              // 0 dead end, 1 through route
  float tram_distance = 0.0f;
  float tram_speed = 0.0f;
  bool tram_ready = false;
  float elevator_y = ELEVATOR_BOTTOM;
  bool elevator_return = false;
  std::array<int, 2> mirror_states{0, 2};
  std::vector<eng::Vec2> beam;
  bool receiver_lit = false;
  double vine_growth = 0.0;
  int valve = 0;
  double watered = 0.0;
  bool tap = false;
  double bucket_fill = 0.0;
  int water_index = 0;
  float water_y = WATER_LEVELS[0];
  int bridge_balloons = 0;
  float gate_lift = 0.0f;     // how far the scale gate has slid up out of its window

 private:
  PropEntry* prop(std::string_view id) const;
  bool solved(std::string_view group) const;
  bool carrying(std::string_view item) const;
  void tick_scale(double dt);
  void tick_gates(double dt);
  void tick_tram(double dt);
  void tick_elevator(double dt);
  void tick_vine(double dt);
  void tick_irrigation(double dt);
  void tick_bucket(double dt);
  void tick_sluice(double dt);
  void tick_bridge();
  void tick_crane();
  void tick_ornaments();
  void tick_keys();
  // The heroine stands on the floor within `reach` of the height y.
  bool standing_at(float y, float reach) const;
  // Whether a point lies inside the view grown by m on every side.
  bool near(eng::Vec2 p, float m) const;
  void rope(eng::Canvas& canvas, eng::Vec2 a, eng::Vec2 b) const;
  void text(eng::Canvas& canvas, eng::Vec2 at, std::string_view s, std::string_view colour) const;
  void drops(eng::Canvas& canvas, float x, float y0, float speed, float spacing, float span);
  void draw_canal_gaps(eng::Canvas& canvas);
  // The open boats of the dressing rows, found on first use (the rows never change).
  struct MooredBoat {
    PropEntry* prop;
    float x;
  };
  const std::vector<MooredBoat>& moored_boats();
  std::vector<MooredBoat> boats_;
  bool boats_known_ = false;
  bool bridge_body_known_ = false;
  eng::Vec2 bridge_body_offset_;  // the drawbridge body's place from the sprite at rest
};

}  // namespace noralune
