#pragma once
// The K1 one-screen art test: one 480-px screen of the Dozodov Ozez market composed with the
// second revision of its art, walked by the same simple hero as the K1 flow blockout. A balance
// scale lifts a cage gate once its load is placed, a fabric awning inflates (carrying whoever
// stands on it) and can be dropped through, a key hangs from a rope over a reward chest, and the
// enemies stand idle as pictures. Nothing is saved.
//
// A driver may set `automated` and steer with `manual_axis` and `manual_jump`, stop everything
// with `frozen`, and read what happened in `interactions`.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/image.hpp"
#include "engine/math/rect2.hpp"
#include "engine/canvas/node2d.hpp"
#include "src/review/capped_log.hpp"
#include "src/review/k1_hero.hpp"
#include "src/review/k1_pictures.hpp"

namespace eng {
class Camera2D;
class CanvasLayer;
class Label;
class ShaderMaterial;
class Sprite2D;
class StaticBody2D;
}  // namespace eng

namespace noralune {

class K1V2Test : public eng::Node2D {
 public:
  static constexpr const char* DIR = "res://game_assets/ch4_2_v2/k1/";
  static constexpr const char* R2 = "res://game_assets/ch4_2_v2/k1_r2/";
  static constexpr const char* SCENE = "scenes/reviews/k1_v2_test";

  // The awning picture's fabric as the frames and slats read it, and the inflation frames.
  static constexpr int AWNING_W = 704;
  static constexpr int AWNING_H = 132;
  static constexpr int FRAME_H = 172;
  static constexpr int FRAME_TOP = 40;
  static constexpr int LEVELS = 11;
  static constexpr int SLATS = 21;

  struct Slat {
    eng::StaticBody2D* body = nullptr;
    float y = 0;  // rest height of its top
    float x = 0;  // offset from the awning's left end
  };
  struct EnemyPicture {
    std::string kind;
    eng::Sprite2D* sprite = nullptr;
    eng::Vec2 home;  // top-left
    eng::Vec2 size;
  };

  // The awning bulged up by 4 art pixels per level in the middle, nothing at the ends. Reads
  // only the part of the picture that exists: a picture smaller than the fabric leaves the rest
  // of each frame clear.
  static std::vector<eng::Image> inflation_frames(const eng::Image& awning);
  // The fabric's top over each slat (in drawn pixels below the awning's top; 0 where the column
  // holds no fabric or lies outside the picture).
  static std::array<float, SLATS> slat_tops(const eng::Image& awning);

  K1V2Test();
  ~K1V2Test() override;

  std::unique_ptr<K1Hero> hero;
  eng::Camera2D* camera = nullptr;
  eng::Node2D* bg_layer = nullptr;
  eng::Node2D* mid_layer = nullptr;
  eng::CanvasLayer* label_layer = nullptr;
  eng::Label* label = nullptr;
  double time = 0;
  int facing = 1;

  std::vector<eng::Rect2> terrain{{-160, 190, 358, 210}, {198, 226, 82, 174}, {314, 190, 326, 210}, {336, 105, 304, 85}};
  std::array<int, 12> flower_sequence{1, 3, 0, 2, 1, 0, 3, 2, 0, 1, 2, 3};
  double inflate = 0;
  double inflate_target = 0;
  double scale_mass = 1.0;
  double balance_time = 0;
  double scale_tilt = 0.12;
  bool gate_open = false;
  bool key_taken = false;
  bool chest_open = false;
  double drop_time = 0;
  std::vector<std::shared_ptr<eng::Texture>> canopy_frames;
  std::vector<Slat> canopy_bodies;
  std::vector<EnemyPicture> enemy_nodes;
  double hurt_time = 0;
  int damage_count = 0;

  bool automated = false;
  float manual_axis = 0;
  bool manual_jump = false;
  bool frozen = false;
  CappedLog interactions;
  int64_t physics_ticks = 0;
  std::map<std::string, eng::Rect2> layout_boxes;

  void interact();
  void request_drop();
  // Back to the start with nothing counted.
  void return_to_start();
  void update_art(double dt);
  bool hero_on_awning() const;

  const std::vector<std::string>& missing_pictures() const;
  void draw(eng::Canvas& canvas) override;

 protected:
  void ready() override;
  void physics_process(double dt) override;
  void unhandled_input(eng::InputEvent& ev) override;

 private:
  const std::shared_ptr<eng::Texture>& picture(std::string_view key);
  eng::Sprite2D* box(std::string_view key, const eng::Rect2& rect, int z = 0, eng::Node* parent = nullptr,
                     const char* tag = nullptr);
  void support(const eng::Rect2& rect, bool candy = false);
  void build_backdrop();
  void build_awning();
  void fall_back();
  void set_slats_solid(bool solid);

  std::unique_ptr<K1Pictures> pictures_;
  eng::Sprite2D* awning_ = nullptr;
  eng::Sprite2D* bubble_ = nullptr;
  eng::Sprite2D* beam_ = nullptr;
  eng::Sprite2D* left_pan_ = nullptr;
  eng::Sprite2D* right_pan_ = nullptr;
  eng::Sprite2D* caramel_ = nullptr;
  eng::Sprite2D* sugar_ = nullptr;
  eng::Sprite2D* load_ = nullptr;
  eng::Sprite2D* gate_ = nullptr;
  eng::StaticBody2D* gate_body_ = nullptr;
  eng::Sprite2D* key_ = nullptr;
  eng::Sprite2D* chest_ = nullptr;
};

}  // namespace noralune
