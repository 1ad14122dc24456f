#pragma once
// The second background review step: depth shading on the far and near layers (while
// `correction_enabled`), the near layer rebuilt from three panels repeating a, b, c, a fog band
// over the lowest tenth of the view, and a test platform for judging how well a floor reads in
// front of the background (P shows and hides it).
#include "src/review/k1_bg_step1.hpp"

namespace eng {
class CanvasLayer;
class Polygon2D;
}  // namespace eng

namespace noralune {

class K1BgStep1B : public K1BgStep1 {
 public:
  static constexpr const char* SCENE = "scenes/reviews/k1_bg_step1b";
  static constexpr const char* PANELS = "res://game_assets/ch4_2_bg_step1b/";
  static constexpr const char* DEPTH_SHADER = "k1_bg_depth";
  static constexpr float PANEL_Y = 103.0f;
  static constexpr float PANEL_OVERLAP = 320.0f;  // authored px neighbouring panels share
  static constexpr eng::Vec2 PLATFORM_SIZE{132, 15};
  static constexpr float PLATFORM_DOWN = 0.77f;  // of the view height
  static constexpr int PLATFORM_LAYER = 2;
  static constexpr int FOG_LAYER = 1;
  static constexpr eng::Color FOG{0.79f, 0.68f, 0.80f, 1.0f};
  static constexpr float FOG_FROM = 0.90f;  // of the view height, where the fog begins

  K1BgStep1B();

  bool correction_enabled = true;  // set before the scene enters the tree
  eng::Polygon2D* platform = nullptr;
  eng::Polygon2D* platform_top = nullptr;
  eng::Node2D* platform_outline = nullptr;
  eng::CanvasLayer* platform_ui = nullptr;
  eng::CanvasLayer* fog = nullptr;

  // Centres the test platform across the view, 77 % down it.
  void place_test_platform();

 protected:
  void setup() override;
  void key_pressed(int key) override;
  std::string instruction_text() const override;

 private:
  // A material of the first depth shader with the far layer's settings; the near layer's is a
  // clean panel.
  std::shared_ptr<eng::ShaderMaterial> depth_material(bool clean_panel);
  void correct_layers();
  void add_fog();
  void build_test_platform();

  eng::Node2D* fog_band_ = nullptr;
};

}  // namespace noralune
