#pragma once
// The stage presentation of stages 1-1 and 1-2 on the headset board (one class; PresentationLook
// holds what differs). While it is bound it does the generic mirror's sprite and backdrop work
// with renderings made for its stage:
//   - sprite frames as thin voxel meshes of the stage's mesh cache, whose depth and place follow
//     the object profile of their kind (batches of 128 instances, "ThinVoxel_<kind>");
//   - one flat sky quad drawn from a double-resolution copy of the stage's sky ("Continuous-
//     Backdrop11/12"), the copies rendered into the background view at each sync;
//   - the HUD strip painted on the front face of the raised plinth (PlinthHud);
//   - a hint card in the upper left, in front of the sky, showing the current contextual hint
//     under the controller buttons that work it (QuestHints, QuestHints15 in 1-2), or the
//     time-out toast;
//   - the clip box every presentation material receives, sent when the board moved; the stage's
//     shaders (v2/level1N: live_voxel, terrain_voxel, thin_voxel, backdrop) clip to it and fade
//     whole source-pixel cells out at the board's sides;
//   - in 1-1, a sprite standing in for each hollow wafer set piece (V2_HollowVoxelProxy), so the
//     mesh cache shows the set piece while its own drawing leaves the 2D image;
// and it makes the edition's stage adjustments (StageAdjustments). It carries the interaction
// shell (make_polish). shutdown gives the host back its grids, shaders, plinth and compute shader.
// Missing or unreadable packaged files: setup logs "[CONTENT] ..." and leaves the stage to the
// generic mirror (`fallback`), keeping only the interaction shell.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/weak.hpp"
#include "engine/math/rect2.hpp"
#include "engine/math/transform2d.hpp"
#include "engine/math/transform3d.hpp"
#include "src/xr/presentation_files.hpp"
#include "src/xr/presentation_look.hpp"
#include "src/xr/stage_presentation.hpp"

namespace eng {
class ColorRect;
class InstancedMesh;
class InstancedMeshInstance3D;
class Label;
class Material3D;
class Mesh;
class MeshInstance3D;
class Node2D;
class Node3D;
class Shader;
class Sprite2D;
class Texture;
class Viewport;
}  // namespace eng

namespace noralune {

class DynamicFloors15;
class Game;
class GhostPlatforms;
class PassiveCaps;
class PlinthHud;
class QuestHints;
class TerrainCanvas;

class ForestPresentation : public StagePresentation {
 public:
  static constexpr int BATCH_CAPACITY = 128;
  static constexpr float P = 0.7f / 480.0f;
  static constexpr float STRIP_LEFT = 10.0f, STRIP_RIGHT = 470.0f;
  static constexpr float HINT_TOP = 0.43175f, HINT_WIDTH = 0.242f;
  static constexpr int HINT_VIEW_WIDTH = 1200, HINT_MIN_HEIGHT = 160;
  static constexpr const char* CAPACITY_ERROR = "Level11 sprite batch capacity";
  static constexpr const char* GENERAL_COMPUTE = "res://v2/shaders/compact_live.glsl";
  static constexpr const char* WAFER_PROXY = "V2_HollowVoxelProxy";
  static constexpr const char* WAFER_SIGNATURE = "v2:hollow_wafer_r1";

  struct Batch {
    eng::InstancedMeshInstance3D* node = nullptr;
    std::shared_ptr<eng::InstancedMesh> mm;
    int count = 0;
    std::string kind;
    float thickness_voxels = 6.0f;
  };
  struct Copy {
    eng::Weak<eng::Sprite2D> source;
    eng::Sprite2D* copy = nullptr;
  };

  explicit ForestPresentation(PresentationLook look);
  ~ForestPresentation() override;

  void setup(LiveMain& host) override;
  void sync_sprites() override;
  void sync_background() override;
  void update_ui(bool playing) override;
  void shutdown() override;

  void update_clip();
  // The part of a solid inside the visible strip, in source pixels (offset: the canvas
  // translation); zero size when none of it is.
  static eng::Rect2 visible_part(const eng::Rect2& solid, eng::Vec2 offset);
  const ObjectProfile& profile(const std::string& kind) const { return config.profile(kind); }
  // The stage host's canvas transform (world to the 480x270 source view); identity without a camera.
  static eng::Transform2D canvas_of(const Game& g);
  std::string quest_hint(const std::string& key) const;
  void set_hint(const std::string& text);
  // A quad of `size` at `position` on the board showing the view, unshaded and nearest.
  eng::MeshInstance3D* _panel(eng::Viewport& view, eng::Vec2 size, eng::Vec3 position, const std::string& name);
  // A material that joins later gets the clip box at once.
  void add_material(const std::shared_ptr<eng::Material3D>& material);

  PresentationLook look;
  LiveMain* live = nullptr;
  eng::Weak<Game> game;
  PresentationFiles config;  // profiles and manifest
  bool fallback = false;     // the files could not be read: the generic mirror draws the stage
  eng::Node3D* volume = nullptr;
  std::map<std::string, Batch> batches;
  std::vector<Batch*> active;
  std::vector<std::shared_ptr<eng::Material3D>> materials;
  eng::Viewport* background_view = nullptr;
  eng::Node2D* background_root = nullptr;
  eng::MeshInstance3D* background = nullptr;
  std::vector<Copy> copies;
  std::map<std::string, std::shared_ptr<eng::Texture>> mip_textures;
  eng::Viewport* hud_view = nullptr;
  eng::MeshInstance3D* hud_panel = nullptr;
  PlinthHud* hud = nullptr;
  eng::Viewport* hint_view = nullptr;
  eng::MeshInstance3D* hint_panel = nullptr;
  eng::Label* hint_label = nullptr;
  eng::ColorRect* hint_bg = nullptr;
  std::string last_hint;
  std::unique_ptr<QuestHints> hints;  // the card texts of the stage (QuestHints15 for 1-2)
  int hint_layouts = 0;  // how many times the card was laid out
  float hint_height_m = 0.0f;
  // The terrain view: only the solids, what the terrain voxels read (1-1 and 1-2).
  eng::Viewport* terrain_view = nullptr;
  TerrainCanvas* terrain_canvas = nullptr;
  // 1-1: the spring caps in the game's image; a child of the stage host, so it may go first.
  eng::Weak<PassiveCaps> passive_caps;
  GhostPlatforms* ghost_platforms = nullptr;
  std::unique_ptr<DynamicFloors15> dynamic_floors;  // 1-2: the revealed bridges
  std::optional<eng::Transform3D> clip_transform;  // none: the first call always sends
  int capacity_errors = 0;

 private:
  void read_files();
  // The compaction pass's program from a file (nothing without the pass).
  void set_compute_program(const std::string& path);
  void take_grids();
  void make_batches();
  // A batch's copy of its mesh's first-surface material, with the stage's thin-voxel shader.
  static std::shared_ptr<eng::Material3D> batch_material(const eng::Mesh& mesh, const std::shared_ptr<eng::Shader>& shader,
                                                         float clip_to_board);
  // 1-1: a sprite of the hollow wafer for each of its set pieces, which the mesh cache shows.
  void make_wafer_proxies(Game& g);
  void make_background();
  void make_plinth_and_cards();
  void make_terrain_view();
  void sync_terrain();
  void sync_platforms();
  void restore_host();
  // A grid back under the board at its old place.
  void put_back(eng::Node& grid, size_t index);

  std::shared_ptr<eng::Shader> kept_live_shader_, kept_terrain_shader_;
  std::shared_ptr<eng::Mesh> kept_plinth_mesh_;
  eng::Transform3D kept_plinth_transform_;
  size_t live_grid_index_ = 0, terrain_grid_index_ = 0;
  std::vector<Batch*> used_;
  bool shut_ = false;
};

}  // namespace noralune
