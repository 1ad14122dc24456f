#pragma once
// The full-stage prototype of stage 4-2: the whole 19,200-px stage built in code over the K1
// ground step's minimal stage host, played by the real heroine. Five regions K1 to K5 of 3840 px,
// forty screens of 480, ten puzzles, five balloon mechanics, candies and a lamp per region, no
// enemies. It keeps the host, controls, background, world node, heroine, exit arch and HUD of
// step 2c and replaces the floor, its drawing and the trim.
//
// Set-up (`setup`), in order: the whole of step 2c; the stage width and the arch at 19140; the
// step-2c islands' bodies removed; the builders `build_floor`, `extend_background`,
// `build_market` (K1), `build_tram` (K2), `build_prism` (K3), `build_garden` (K4), `build_canal`
// (K5), `build_breathing_spaces`; the effects node, the balloon beside the heroine and the hint
// label; then `initialized` and the READY line. The later prototype steps are subclasses that
// override builders, `asset`, `interact`, `update_view`, `draw_effects`, `trace_beam` and the
// fixed-rate update (`physics_update`); the rules of that update are separate operations in
// their order so an override can run the same ones.
//
// Play: E or X pressed and let go within 0.25 s interacts with the nearest target; held longer,
// or B or J held, charges the nearest balloon. R returns to the region checkpoint, Shift+R
// reloads the scene, 1 to 5 warp to a region. Past x 19100 with everything solved the stage is
// finished.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.hpp"
#include "src/review/capped_log.hpp"
#include "src/review/dressing_row.hpp"
#include "src/review/layout_anchor.hpp"
#include "src/review/k1_ground_step2c.hpp"
#include "src/runtime/runtime_entries.hpp"

namespace eng {
class Label;
class Sprite2D;
}  // namespace eng

namespace noralune {

class Stage42Step3 : public K1GroundStep2C {
 public:
  static constexpr const char* SCENE = "scenes/reviews/stage42_step3";
  static constexpr const char* ART3 = "res://game_assets/ch4_2_v3_step3/";
  static constexpr float LENGTH = 19200.0f;
  static constexpr float ZONE = 3840.0f;
  static constexpr int REGIONS = 5;
  static constexpr int STAGE_SCREENS = 40;
  static constexpr float GROUND_Y = 224.0f;
  static constexpr float FLOOR_BOTTOM = 400.0f;
  static constexpr float STAGE_LAST_SCROLL = LENGTH - SCREEN_WIDTH;  // 18720
  static constexpr float GATE_X = LENGTH - 60.0f;
  static constexpr float EXIT_X = LENGTH - 100.0f;
  static constexpr float HINT_EXIT_X = 19040.0f;
  static constexpr std::array<const char*, REGIONS> TITLES{
      "Şişen Tenteler Pazarı", "Balon Tekerlekli Tramvay Avlusu", "Prizma Vitrinleri Pasajı",
      "Şeker Filizi Çatı Bostanı", "Kabarcık Kaldıran Kanal Köprüsü"};
  static constexpr std::array<const char*, 10> PUZZLES{"scale",      "chest",  "switch", "battery", "mirrors",
                                                       "shape",      "irrigation", "bucket", "sluice", "gear"};
  static constexpr std::array<const char*, 5> MECHANICS{"awning", "tram", "prism", "vine", "bridge"};

  // Timing and reach of the play loop.
  static constexpr double SHORT_PRESS = 0.25;
  static constexpr double CHARGE_RATE = 0.72;
  static constexpr float TARGET_REACH = 43.0f;
  static constexpr float GADGET_REACH = 76.0f;
  static constexpr float CANDY_REACH = 17.0f;
  static constexpr float KEY_REACH = 23.0f;
  static constexpr float SLUICE_KEY_REACH = 25.0f;
  static constexpr double LEVEL_TIME = 0.5;
  static constexpr float BOUNCE_SPEED = -340.0f;
  static constexpr float TRAM_PUSH = 85.0f;
  static constexpr float DEAD_END = 180.0f;
  static constexpr float THROUGH_LINE = 900.0f;
  static constexpr float BODY_RISE = 17.0f;  // the body point stands this far above her feet

  Stage42Step3();
  ~Stage42Step3() override;

  // --- The stage's records ----------------------------------------------------------------------
  std::vector<Rect2> floor;                  // `grounds`: the floor islands, left to right
  std::map<std::string, PropEntry, std::less<>> props;
  std::vector<std::string> prop_order;       // prop ids in the order they were first made
  std::map<std::string, CarryItem, std::less<>> items;
  std::vector<InteractionTarget> targets;    // in creation order (which decides ties)
  std::vector<BalloonGadget> gadgets;        // in creation order
  std::set<std::string, std::less<>> solved;
  std::set<std::string, std::less<>> mechanisms;
  std::set<std::string, std::less<>> inventory;  // "key", "sluice_key", "vine_watered"
  std::string carried;
  int checkpoint = 0;
  std::vector<Vec2> candies;
  std::vector<eng::Sprite2D*> candy_sprites;
  std::set<size_t> collected;
  std::vector<eng::Label*> notes;
  eng::Label* hint = nullptr;
  eng::Node2D* effects = nullptr;
  eng::Sprite2D* suspended_bubble = nullptr;
  // The SOLVED and MECHANIC lines as they were logged, newest last.
  CappedLog events;

  // --- Machine state ----------------------------------------------------------------------------
  double phase = 0.0;
  bool initialized = false;
  bool action_held = false;
  double action_time = 0.0;
  bool bubble_latched = false;
  int scale_slot = -1;
  double balance_time = 0.0;
  float tilt = 0.12f;
  int route = 0;  // 0 dead end, 1 through line
  float tram_distance = 0.0f;
  float tram_speed = 0.0f;
  bool tram_ready = false;
  float elevator_y = 204.0f;
  bool elevator_return = false;
  std::array<int, 2> mirror_states{0, 2};
  std::vector<Vec2> beam;
  bool receiver_lit = false;
  bool water_carried = false;
  float vine_growth = 0.0f;
  int valve = 0;
  float watered = 0.0f;
  bool tap = false;
  float bucket_fill = 0.0f;
  int water_index = 0;
  float water_y = 252.0f;
  int bridge_balloons = 0;
  BalloonGadget* charging = nullptr;  // the gadget this update's hold charges, or none

  // --- Record operations ------------------------------------------------------------------------
  // A prop of the art at quarter scale, its top-left at the point, z 2; a decor prop is tinted
  // and drawn behind the terrain. With top >= 0 it gets a one-way standing surface that far below
  // its top edge. A later prop with the same id replaces the entry, not the sprite.
  PropEntry& obj(const std::string& id, const std::string& art, Vec2 top_left, float top = -1.0f, bool decor = false);
  // The entry of a prop, or nullptr.
  PropEntry* prop(std::string_view id);
  const PropEntry* prop(std::string_view id) const;
  // Moves a prop to a new top-left; the heroine standing on its surface moves with it.
  void shift(std::string_view id, Vec2 point);
  // The prop's standing surface on (collision layer 1) or off.
  void enable_top(std::string_view id, bool on);
  eng::Label* note(const std::string& text, Vec2 point);
  void target(const std::string& id, Vec2 p, const std::string& kind, int64_t arg = 0);
  void carry_item(const std::string& id, const std::string& art, Vec2 top_left);
  void gadget(const std::string& id, const std::string& kind, Vec2 p);
  void sweet(Vec2 point);
  void stack(float x, int tiers = 1);
  void tent(const std::string& id, float x, float y);
  void shutter(const std::string& id, float x, float y = 178.0f);
  // A prop picture by art key: the step-3 folder first, then the K1 folder; a checker stands in
  // (logged) for a picture found in neither.
  virtual const std::shared_ptr<eng::Texture>& asset(std::string_view key);
  const std::vector<std::string>& missing_assets() const;

  // --- Play operations ------------------------------------------------------------------------
  void complete(std::string_view id);
  void mechanism(std::string_view id);
  void consume(std::string_view id);
  bool is_solved(std::string_view id) const { return solved.contains(id); }
  bool is_counted(std::string_view id) const { return mechanisms.contains(id); }
  bool everything_done() const;
  Vec2 body_point() const;
  const InteractionTarget* nearest_target() const;
  const BalloonGadget* nearest_gadget() const;
  BalloonGadget* nearest_gadget();
  virtual void interact();
  void reset_player() override;
  void restart_run();
  void warp_zone(int region);
  virtual void trace_beam();
  void update_view(double dt) override;
  // A rope from a to b in pieces of at most 56 px, 2 px thick, from the `rope` picture.
  void textured_rope(eng::Canvas& canvas, Vec2 a, Vec2 b, eng::Color tint = eng::Color(1, 1, 1, 1));
  virtual void draw_effects(eng::Canvas& canvas);
  const std::string& hint_text() const { return hint_text_; }
  // The region of a world x (0 to 4) and the screen (0 to 39).
  static int region_at(float x);
  static int screen_at(float x);
  // The decoration rows the stage's layout document carries; none in this step.
  virtual std::vector<DressingRow> dressing_rows() const { return {}; }
  // The effect points and fixed rope ends the stage's layout document carries as anchors.
  virtual std::vector<LayoutAnchor> layout_anchors() const;
  // Props the layout document carries as drawn parts of another prop (an awning's poles), as
  // {part, owner}; none in this step.
  virtual std::vector<std::pair<std::string, std::string>> prop_parts() const { return {}; }
  // Where the picture of an art key is read from, inside the content tree ("game_assets/...").
  std::string asset_path(std::string_view key);

  // --- Floor ----------------------------------------------------------------------------------
  const std::vector<Rect2>& grounds() const override;
  void draw_terrain(eng::Canvas& canvas) override;
  void draw_flowers(eng::Canvas& canvas) override;
  // The 23 pits (left x, width), left to right.
  static std::vector<Vec2> pits();
  // The islands between the pits, from x -128 to LENGTH + 128.
  static std::vector<Rect2> islands();
  // The quay picture an island narrower than 529 px is drawn with.
  static std::string quay_for(float width);

 protected:
  explicit Stage42Step3(std::string name);
  void setup() override;
  void process(double dt) override;
  void physics_process(double dt) override;
  void unhandled_input(eng::InputEvent& ev) override;

  // The builders, in the order they run.
  virtual void build_floor();
  virtual void extend_background();
  virtual void build_market();
  virtual void build_tram();
  virtual void build_prism();
  virtual void build_garden();
  virtual void build_canal();
  virtual void build_breathing_spaces();
  // The effects node, the balloon beside the heroine and the hint label.
  void build_overlays();
  // The folders an art key's picture is looked for in, in order.
  virtual std::vector<std::string> asset_folders(std::string_view key) const;

  // The fixed-rate update: the rules below, in this order.
  virtual void physics_update(double dt);
  void advance_clocks(double dt);           // 1
  void charge_balloons(double dt);          // 2 to 4
  void place_balloon_beside();              // 5
  void place_carried();                     // 6
  void update_scale(double dt);             // 7
  void update_gates(double dt);             // 8
  void update_awnings();                    // 9
  void update_tram(double dt);              // 10
  void update_elevator(double dt);          // 11
  void update_mirrors();                    // 12
  void update_vine(double dt);              // 13
  void update_irrigation(double dt);        // 14
  void update_bucket(double dt);            // 15
  void update_sluice(double dt);            // 16
  void update_bridge();                     // 17
  void update_cargo();                      // 18
  void update_idle_motion();                // 19
  void take_keys();                         // 20 and 21
  void collect_candies();                   // 22
  void update_checkpoint();                 // 23
  // B or J held, or the action key down for SHORT_PRESS or longer.
  bool holding() const;
  // A balloon filled by this hold: its effect by kind.
  virtual void balloon_filled(BalloonGadget& g);
  // Whether the heroine stands on the floor with her feet within `dy` of y and her x in (x0, x1).
  bool stands_at(float y, float dy, float x0, float x1) const;
  // The texts of the HUD and hint lines for the current state.
  std::string hud_line() const;
  virtual std::string make_hint() const;
  static std::string item_label(std::string_view id);
  static std::string action_label(std::string_view kind);
  // The HUD text when finished.
  virtual std::string finished_hint() const;
  void check_stage_finish();
  // Whether the point lies in the view grown by the margin.
  bool near_view(Vec2 anchor, float margin) const;

  std::string hint_text_;

 private:
  void draw_quay(eng::Canvas& canvas, const Rect2& island);
  void interact_with(const InteractionTarget& t);

  std::unique_ptr<K1Pictures> assets_;
};

}  // namespace noralune
