#pragma once
// The base background of a layout stage: it owns the stage camera and the scroll position (the
// world x of the view's left edge) and stands behind everything else. Its spec is the background
// set of the stage's first region. The camera centre is (240 + scroll_x, 135).
//
// It lays the stage out on the 480x270 design view, fractionally scaled and widened to the
// window's aspect (the desktop display stops following resizes meanwhile); leaving, it gives the menus
// their own scaling back.
//
// Three parallax layers (z 0 sky, 1 far, 2 near), each moving by its `speed` (1 with the world,
// 0 fixed on screen). Only the renderer "approved_city_1c" puts art in them: six copies of the
// sky and far art side by side, the three near panels in turn, the far and near layers through
// the depth-shading shader, and a fog over the bottom tenth of the screen. Other renderers leave
// the layers empty; the camera and the scroll work the same.
//
// Hooks:
//   enter_tree()  the view scaling, the layers and their art, the fog, the camera at scroll 0.
//   exit_tree()   the scaling the stage found is restored.
#include <array>
#include <memory>
#include <string>

#include "engine/core/variant.hpp"
#include "engine/math/color.hpp"
#include "engine/render/content_scale.hpp"
#include "engine/canvas/node2d.hpp"

namespace eng {
class Camera2D;
class ShaderMaterial;
class Sprite2D;
class Texture;
}  // namespace eng

namespace noralune {

class StageBackgroundBase : public eng::Node2D {
 public:
  static constexpr eng::Vec2 VIEW_CENTRE{240, 135};
  static constexpr const char* ART_RENDERER = "approved_city_1c";
  static constexpr const char* DEPTH_SHADER = "res://shaders/k1_bg_depth_1c.glsl";
  static constexpr int FOG_LAYER = 1;
  static constexpr float ART_SCALE = 0.25f;
  static constexpr float SKY_Y = -57.0f;      // layers 0 and 1
  static constexpr float NEAR_Y = 103.0f;     // layer 2
  static constexpr float PANEL_OVERLAP = 320.0f;  // image pixels neighbouring near panels share
  static constexpr int FIRST_COPY = -1;       // copies j = -1 to 4 at start-up
  static constexpr int LAST_COPY = 4;
  static constexpr std::array<float, 3> LAYER_OFFSET{0.0f, -170.0f, -90.0f};
  static constexpr eng::Color FOG{0.79f, 0.68f, 0.80f, 1.0f};
  static constexpr float FOG_FROM = 0.9f;     // of the screen height

  StageBackgroundBase() : eng::Node2D("StageBackgroundBase") {}
  ~StageBackgroundBase() override;

  eng::Dictionary spec;                      // set before it enters the tree
  std::array<float, 3> speeds{0, 0, 0};
  std::array<eng::Node2D*, 3> layers{};
  eng::Camera2D* camera = nullptr;
  float scroll_x = 0.0f;

  // Places the camera and the three layers for the current scroll; the camera jumps there.
  void apply_scroll();
  // The image through the content override, with mipmaps, filtered linearly.
  std::shared_ptr<eng::Texture> texture(const std::string& path);
  // A sprite of the image at the point in a layer, scale 0.25, not centred, with the material.
  eng::Sprite2D* add_panel(eng::Node2D* layer, std::shared_ptr<eng::Texture> image, eng::Vec2 point,
                           std::shared_ptr<eng::ShaderMaterial> material = nullptr);
  // Repeats the layers' art over a world of that width.
  void extend(float world_width);
  bool has_art() const { return art_; }

 protected:
  void enter_tree() override;
  void exit_tree() override;

 private:
  void take_view_scaling();
  void give_view_scaling_back();
  void lay_art();
  void add_fog();
  std::shared_ptr<eng::ShaderMaterial> depth_material(bool near);

  bool art_ = false;
  bool scaling_taken_ = false;
  bool desktop_followed_ = false;  // the desktop display followed resizes before the stage
  eng::ContentScaleMode menu_scaling_ = eng::ContentScaleMode::Integer;
};

}  // namespace noralune
