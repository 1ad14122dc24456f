#pragma once
// The regional background of a layout stage: a screen-space layer between the base background
// and the world (canvas layer 2) with one shaded full-screen panel per region whose background
// set has the renderer "city_layers". As the camera scrolls past a region's start its panel takes
// over from the one before, the two cross-fading over `feather` (the presentation's
// `transition_feather`, at least 480). Its spec is the whole layout document; the runtime hands
// it the scroll every frame and after every respawn.
//
// Each panel's shader ("stage_region_layers", or "stage43_pixel_layers" for pixel-art sets)
// draws the region's sky, far and near art from `camera_x`, the layer `speeds` and sizes,
// sampling the art at `source_lod`: the mipmap level at which art authored at four times its
// drawn size matches the window's pixels.
//
// Hooks:
//   enter_tree()  the panels, then update_scroll(0).
#include <memory>
#include <vector>

#include "engine/core/variant.hpp"
#include "engine/math/vec2.hpp"
#include "engine/canvas/canvas_layer.hpp"

namespace eng {
class ColorRect;
class ShaderMaterial;
}  // namespace eng

namespace noralune {

class StageBackgroundRegions : public eng::CanvasLayer {
 public:
  static constexpr int LAYER = 2;
  static constexpr const char* PANEL_RENDERER = "city_layers";
  static constexpr const char* REGION_SHADER = "res://shaders/stage_region_layers.glsl";
  static constexpr const char* PIXEL_SHADER = "res://shaders/stage43_pixel_layers.glsl";
  static constexpr double DEFAULT_FEATHER = 120.0;
  static constexpr float MIN_FEATHER = 480.0f;
  static constexpr float ART_SCALE = 0.25f;  // art is authored at four times its drawn size

  StageBackgroundRegions() : eng::CanvasLayer("StageBackgroundRegions", LAYER) {}

  eng::Dictionary spec;                 // the layout document, set before it enters the tree
  std::vector<eng::ColorRect*> panels;  // one per "city_layers" region, in region order
  std::vector<float> starts;            // those regions' starts
  float feather = MIN_FEATHER;
  float camera_scroll = 0.0f;           // the last scroll handed over

  // Panel visibility and the per-frame shader parameters for that scroll.
  void update_scroll(float scroll);
  // The mipmap level that matches a view of that width on a window of that width (0 for a
  // window without width).
  static float source_lod(float view_width, float window_width);

 protected:
  void enter_tree() override;

 private:
  eng::Vec2 visible_size() const;
  float window_width() const;
  std::shared_ptr<eng::ShaderMaterial> make_material(const eng::Dictionary& config, bool first, float start);
};

}  // namespace noralune
