#pragma once
// The minimal stage host of the K1 ground review steps: the scene's root lays the first 2400 px of
// region K1 over the step-1c background and lets the real heroine run and jump on it. It offers
// her the part of the stage host contract she uses outside Candy Forest and without a candy
// economy; everything else answers "nothing here". Falls count as deaths and send her back to the
// start; past x 2315 on the floor the run is finished and she stands still until R.
//
// A step fills in its grounds and shelves, how it draws them (`draw_terrain`, `draw_flowers`),
// its HUD header and beats and where its pictures lie.
//
// Hooks, in the order they run:
//   setup()               once, as the scene becomes ready: background, world layer, solids,
//                         controls, heroine, exit arch, HUD, the first view; a step adds its own
//                         after its base's and ends with its READY line.
//   process(dt)           every frame: the clock, the finish, the view.
//   unhandled_input(ev)   the jump keys and R.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/classic/stage_host.hpp"
#include "src/review/k1_pictures.hpp"
#include "src/review/review_controls.hpp"

namespace eng {
class Canvas;
class CanvasLayer;
class Label;
class Sprite2D;
class Texture;
}  // namespace eng

namespace noralune {

class K1BgStep1C;

class K1GroundHost : public StageHost {
 public:
  static constexpr float WIDTH = 2400.0f;
  static constexpr Vec2 START{100, 224};  // the heroine's feet
  static constexpr const char* R1 = "res://game_assets/ch4_2_v2/k1/";
  static constexpr const char* R2 = "res://game_assets/ch4_2_v2/k1_r2/";
  static constexpr float FINISH_X = 2315.0f;
  static constexpr Vec2 GATE_AT{2340, 224};
  static constexpr int SCREENS = 5;
  static constexpr float SCREEN_WIDTH = 480.0f;
  static constexpr float LAST_SCROLL = WIDTH - SCREEN_WIDTH;
  static constexpr double FOLLOW_RATE = 9.0;  // the camera closes 1 - e^(-9 dt) of its distance per frame

  explicit K1GroundHost(std::string name);
  ~K1GroundHost() override;

  int deaths = 0;
  bool finished = false;
  K1BgStep1C* background = nullptr;
  eng::CanvasLayer* world_layer = nullptr;
  eng::Node2D* world = nullptr;  // "TerrainAndPlayer"
  eng::Label* hud = nullptr;
  eng::Node2D* terrain_art = nullptr;
  eng::Node2D* flower_art = nullptr;
  eng::Sprite2D* gate = nullptr;
  std::unique_ptr<review::ReviewControls> review_controls;

  // A picture by name, read once from the step's folders.
  const std::shared_ptr<eng::Texture>& tex(std::string_view name);
  const std::vector<std::string>& missing_pictures() const { return textures_->missing(); }
  // Back to the start: nothing finished, no key held, the view at 0 at once.
  virtual void reset_player();
  // The camera follows the heroine; the drawings are redrawn and the HUD text made.
  virtual void update_view(double dt);
  // The part of the world in view.
  Rect2 view_rect() const;
  const std::string& hud_text() const { return hud_text_; }

  virtual const std::vector<Rect2>& grounds() const = 0;
  virtual const std::vector<Rect2>& shelves() const;
  virtual void draw_terrain(eng::Canvas& canvas) = 0;
  virtual void draw_flowers(eng::Canvas& /*canvas*/) {}

  // --- The stage host contract ---------------------------------------------------------------------
  void damage(bool fall = false) override;
  void sfx(std::string_view) override {}  // the review scenes are silent
  void burst(Vec2) override {}
  bool is_forest() const override { return false; }
  bool economy_enabled() const override { return false; }
  double world_rate() const override { return 1.0; }
  Enemy* capture_target() override { return nullptr; }
  bool capture() override { return false; }
  bool throw_enemy() override { return false; }
  int64_t candy_balance() const override { return 0; }
  bool city_safe(bool) const override { return true; }
  Rect2 city_visible_rect() const override { return view_rect(); }
  bool city_attack_visible(Vec2) const override { return false; }
  int city_attackers() const override { return 0; }
  Vec2 salt_target(Vec2) const override { return NO_POINT; }
  void salt_trail(Vec2, std::optional<Vec2>) override {}
  bool gum_salted(Vec2) const override { return false; }
  void add_city_hazard(Vec2, Vec2, std::string_view, double, Enemy*) override {}
  eng::Signal<bool, eng::Dictionary>& end_signal() override { return never_ends_; }

 protected:
  void ready() override;
  void process(double dt) override;
  void unhandled_input(eng::InputEvent& ev) override;

  virtual void setup();
  // Whether the step has the FlowerArt drawing node.
  virtual bool has_flower_art() const { return false; }
  // The text before the beat, e.g. "ADIM 2 | ".
  virtual std::string header() const = 0;
  virtual std::string beat(int screen) const = 0;
  // The folders ("res://…/") a picture name is read from.
  virtual std::vector<std::string> folders(std::string_view name) const;
  // Draws the picture tiled from the rectangle's top-left at a quarter of its size; the last row
  // and column show the picture's top-left part, cut, not squeezed.
  void tile(eng::Canvas& canvas, std::string_view name, const Rect2& rect);

  std::string hud_text_;

 private:
  void build_world();
  void build_heroine();
  void build_gate();
  void build_hud();
  void check_finish();

  std::unique_ptr<K1Pictures> textures_;
  eng::Signal<bool, eng::Dictionary> never_ends_;  // a review run is never handed on
};

}  // namespace noralune
