#pragma once
// The diorama preview: a development scene opened by itself ("--scene=scenes/v2/preview", in the
// desktop or the mixed-reality executable), never loaded by the game. One screen of stage 1-1,
// 0.70 m wide, stands as baked voxel meshes (the mesh cache of preview_cache_manifest.hpp) on a
// wooden table in a small studio, seen through one of three views: "tabletop", "front"
// (orthogonal, face on) and "detail". Keys 1, 2 and 3 pick them; the UI cancel action quits.
//
//   --shots       save a picture of each view and the pixel audit, then quit
//   --out=FOLDER  where the pictures go (made with its parents); default DEFAULT_OUT
//
// The pictures: "a_1-1_tabletop.png", "a_1-1_front.png", "a_1-1_detail.png" (the window's view)
// and "a_1-1_mesh_pixel_audit.png": the diorama unlit through an orthogonal 480x270 view of the
// board's area (x -0.35..0.35, y 0..0.39375), one picture pixel per source pixel, so the meshes
// can be held against the source view pixel for pixel. Each is logged ("V2_SHOT " + view, then
// "V2_PIXEL_AUDIT_CAPTURED").
//
// Exit codes after --shots: 0 every picture saved; EXIT_SAVE_FAILED when the output folder
// could not be made (nothing is tried then) or a picture could not be saved (the others still
// are); each failure is logged with its reason. A missing or unreadable mesh manifest is logged
// and leaves the table empty; the pictures are still taken.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/color.hpp"
#include "engine/math/vec3.hpp"
#include "engine/render3d/node_3d.hpp"

namespace eng {
class Camera3D;
class Material3D;
class MeshInstance3D;
class Viewport;
}  // namespace eng

namespace noralune {

class Preview : public eng::Node3D {
 public:
  static constexpr const char* SCENE = "scenes/v2/preview";
  static constexpr const char* DEFAULT_OUT = "user://v2-preview";
  static constexpr const char* WOOD_SHADER = "res://v2/shaders/preview_wood.glsl";
  static constexpr const char* AUDIT_FILE = "a_1-1_mesh_pixel_audit.png";
  static constexpr const char* VIEWS[3] = {"tabletop", "front", "detail"};
  static constexpr int VIEW_WAIT_FRAMES = 8;
  static constexpr int AUDIT_WAIT_FRAMES = 5;
  static constexpr int AUDIT_WIDTH = 480;
  static constexpr int AUDIT_HEIGHT = 270;
  static constexpr int EXIT_SAVE_FAILED = 1;

  Preview() : eng::Node3D("Preview") {}

  std::string out = DEFAULT_OUT;
  bool shots = false;

  void build_studio();
  void load_diorama();
  void set_view(std::string_view view);
  void capture_views();

  // A standard lit material of `colour` and `roughness`.
  static std::shared_ptr<eng::Material3D> material(eng::Color colour, float roughness = 0.8f);
  // A box mesh node of `size` centred at `position`, child of this root.
  eng::MeshInstance3D* box(const std::string& name, eng::Vec3 size, eng::Vec3 position, std::shared_ptr<eng::Material3D> mat);

  eng::Node3D* diorama() const { return diorama_; }
  eng::Camera3D* camera() const { return camera_; }
  // The pixel audit's view, once the capture has made it.
  eng::Viewport* audit_view() const { return audit_; }
  // The view the camera shows.
  const std::string& view() const { return view_; }

 protected:
  void enter_tree() override;
  void process(double dt) override;
  void unhandled_input(eng::InputEvent& ev) override;

 private:
  enum class Phase : uint8_t { Idle, Views, Audit, Done };

  void read_options();
  std::shared_ptr<eng::Material3D> wood();
  // One step of the capture a frame: the wait, then the picture once a frame has been drawn.
  bool waited(uint64_t drawn);
  void step_views();
  void start_audit();
  void step_audit();
  void saved(const std::string& file, const std::string& error, const std::string& line);
  void finish();
  std::string out_file(const std::string& name) const;

  eng::Node3D* diorama_ = nullptr;
  eng::Camera3D* camera_ = nullptr;
  eng::Viewport* audit_ = nullptr;
  std::string view_;
  Phase phase_ = Phase::Idle;
  int shot_ = 0;
  int wait_ = 0;
  uint64_t drawn_mark_ = 0;
  bool failed_ = false;
};

}  // namespace noralune
