#pragma once
// The first background review step of region K1: three painted parallax layers (sky, far and
// near) over a 2400-px travel. With no key held the view travels to the far end and back for
// ever; A/D or the arrows scroll by hand (which stops the travel) and Space turns it on and off.
//
// Each later step is a subclass that first runs the whole set-up of its base (`setup`), then adds
// its own, and ends it with its own READY line. The ground review steps instance the last step as
// their background, switch its frame update and keys off (`set_process`, `keys_enabled`) and
// drive it through `scroll_x` and `apply_scroll`.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/node2d.hpp"
#include "src/review/k1_pictures.hpp"

namespace eng {
class Camera2D;
class Label;
class ShaderMaterial;
class Texture;
}  // namespace eng

namespace noralune {

class K1BgStep1 : public eng::Node2D {
 public:
  static constexpr const char* SCENE = "scenes/reviews/k1_bg_step1";
  static constexpr const char* ART = "res://game_assets/ch4_2_bg_step1/";
  static constexpr float TRAVEL = 2400.0f;
  static constexpr std::array<float, 3> SPEEDS{0.1f, 0.3f, 0.55f};  // sky, far, near
  static constexpr std::array<float, 3> OFFSETS{0.0f, -170.0f, -90.0f};
  static constexpr float HAND_SPEED = 180.0f;  // px/s
  static constexpr float AUTO_SPEED = 38.0f;   // px/s
  static constexpr float ART_SCALE = 0.25f;
  static constexpr float LAYER_Y = -57.0f;
  static constexpr eng::Vec2 CAMERA_HOME{240, 135};

  K1BgStep1();
  ~K1BgStep1() override;

  float scroll_x = 0.0f;   // how far the camera stands right of its home, 0 to TRAVEL
  int direction = 1;       // of the automatic travel
  bool auto_scroll = true;
  bool keys_enabled = true;  // a host scene switches the keys off
  std::array<eng::Node2D*, 3> layers{};  // "sky", "far", "near"
  std::array<std::shared_ptr<eng::Texture>, 3> textures{};
  eng::Camera2D* camera = nullptr;
  eng::Label* instruction = nullptr;

  // Places the camera and the layers for the current scroll.
  void apply_scroll();
  // One frame of scrolling with the given hand axis (-1 to 1).
  void scroll(double dt, float axis);
  // Pictures that could not be read, in the order they were asked for.
  const std::vector<std::string>& missing_pictures() const { return pictures_->missing(); }

 protected:
  void ready() override;
  void process(double dt) override;
  void unhandled_input(eng::InputEvent& ev) override;

  // The step's whole set-up; a subclass calls its base's first.
  virtual void setup();
  // A fresh press of a key (by the keyboard layout's key, as a physical key code).
  virtual void key_pressed(int key);
  // The text of the instruction label.
  virtual std::string instruction_text() const;

  const std::shared_ptr<eng::Texture>& picture(std::string_view key) { return pictures_->get(key); }
  // A material of the shader under res://shaders/, or nullptr (logged) when it does not load.
  std::shared_ptr<eng::ShaderMaterial> material(const char* shader);

 private:
  void build_layers();
  void build_instruction();

  std::unique_ptr<K1Pictures> pictures_;
};

}  // namespace noralune
