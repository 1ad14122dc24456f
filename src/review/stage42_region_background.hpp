#pragma once
// The regional backgrounds of the stage 4-2 prototype (regions K2 to K5): a screen-space layer
// above the step-1c parallax background and its fog (canvas layer 2), below the gameplay layer 3
// and the HUD layer 5, with one full-screen shaded panel per region, each painting that region's
// sky, far and near pictures for the camera's scroll. Region K1 keeps the step-1c background.
//
// A panel shows from the moment the view's right edge comes within 240 px of its region's start
// until the view's left edge lies 240 px past its region's end (the K5 panel has no right-hand
// limit); its shader fades it in over those 480 px, over the panel of the region before.
//
// Hooks:
//   ready()  the four panels, then update_scroll(0).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/canvas_layer.hpp"
#include "engine/math/vec2.hpp"

namespace eng {
class ColorRect;
}  // namespace eng

namespace noralune {

class K1Pictures;

class Stage42RegionBackground : public eng::CanvasLayer {
 public:
  static constexpr int LAYER = 2;
  static constexpr const char* ART = "res://game_assets/ch4_2_region_bg_1b/";
  static constexpr const char* SHADER = "res://shaders/stage42_region_background.glsl";
  static constexpr float ZONE = 3840.0f;
  static constexpr float HALF_FEATHER = 240.0f;  // each side of a region border
  static constexpr float ART_SCALE = 0.25f;      // the pictures are authored at four times their drawn size
  static constexpr int FIRST_REGION = 2;         // K2
  static constexpr int PANELS = 4;               // K2 to K5

  // The start-up parameters of the panels, K2 to K5.
  struct PanelSetting {
    float far_y;
    float near_y;
    bool glass_ceiling;
  };
  static constexpr std::array<PanelSetting, PANELS> SETTINGS{{
      {0, 45, false},
      {32, 68, true},
      {0, 24, false},
      {10, 45, false},
  }};

  Stage42RegionBackground();
  ~Stage42RegionBackground() override;

  std::vector<eng::ColorRect*> panels;  // "K2_ThreeLayers" to "K5_ThreeLayers"

  // Each panel's visibility and its "camera_x", "canvas_size" and "source_lod" for that scroll
  // (the background camera's centre x - 240).
  void update_scroll(float scroll);
  // Whether panel i (region K(i + 2)) shows for a view of that width at that scroll.
  static bool shows(int panel, float scroll, float view_width);
  // Pictures that could not be read ("k%d_%s"), in the order they were asked for.
  const std::vector<std::string>& missing_pictures() const;

 protected:
  void ready() override;

 private:
  void build_panel(int panel);
  eng::Vec2 visible_size() const;

  std::unique_ptr<K1Pictures> pictures_;
};

}  // namespace noralune
