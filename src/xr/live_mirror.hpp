#pragma once
// The generic mirror of the mixed-reality host: while a classic stage plays, the stage's sprites
// that have a baked voxel mesh per frame (the frame-mesh cache) leave the 2D image and their
// meshes stand in their place on the board; the backdrop is drawn as a three-plane parallax
// atlas; the solid rectangles become terrain prisms and the terrain mask; and the compaction
// pass turns the rest of the 480x270 source view into the live voxel grid, on the GPU.
//
// The host owns one for the whole process (`LiveMain::mirror`, made when the manifest and the
// backdrop atlas were found) and calls, in its own order:
//   start-up     load_mesh_cache, setup_batches, setup_compaction, watch_new_nodes
//   binding      clear, bake_terrain, scan_sprites
//   each frame   set_compaction(playing); hide() while not playing; scan_pending; on a new physics
//                frame sync_sprites, sync_background, sync_solids (the presentation of 1-1 and 1-2
//                replaces the first two)
// Sprites stay the stage's: the mirror only hides them from the 2D image (renderer-only, or fully
// transparent in their own colour when they have children) and reads them.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/weak.hpp"
#include "engine/math/rect2.hpp"
#include "src/xr/live_cache_manifest.hpp"
#include "src/xr/terrain_mask.hpp"

namespace eng {
class InstancedMesh;
class InstancedMeshInstance3D;
class Material3D;
class Mesh;
class MeshInstance3D;
class Node;
class Sprite2D;
class Texture;
class Transform2D;
}  // namespace eng

namespace noralune {

class CompactLive;
class Game;
class LiveMain;

class LiveMirror {
 public:
  static constexpr int BATCH_CAPACITY = 256;
  static constexpr float VISIBLE_MARGIN = 16.0f;
  static constexpr float SCREEN_MARGIN = 4.0f;
  static constexpr const char* LIVE_GRID_MESH = "res://v2/live_cache/live_grid.mesh";
  static constexpr const char* NEAR_CONTOURS_MESH = "res://v2/live_cache/near_parallax_contours.mesh";
  static constexpr const char* LIVE_SHADER = "res://v2/shaders/live_voxel.glsl";
  static constexpr const char* TERRAIN_SHADER = "res://v2/shaders/terrain_voxel.glsl";
  static constexpr const char* PARALLAX_SHADER = "res://v2/shaders/parallax_batch.glsl";
  static constexpr const char* RENDER_HIDDEN_META = "v2_render_hidden";
  static constexpr float LAYER_FACTORS[3] = {0.08f, 0.16f, 0.23f};
  static constexpr float LAYER_BASE = 55.2f;

  struct RegisteredSprite {
    eng::Weak<eng::Sprite2D> source;
    std::string signature;
    int frame = -1;
    bool actor = false;
    std::optional<eng::Rect2> static_bounds;  // placed decor: its world rectangle at registration
  };
  struct SpriteBatch {
    std::string name;  // the mesh key, then "|actor" or "|prop"
    eng::InstancedMeshInstance3D* node = nullptr;
    std::shared_ptr<eng::InstancedMesh> instances;
    int count = 0;           // instances this frame
    int previous_count = 0;  // the visible count last set
  };

  explicit LiveMirror(LiveMain& host);
  ~LiveMirror();
  LiveMirror(const LiveMirror&) = delete;
  LiveMirror& operator=(const LiveMirror&) = delete;

  // --- Start-up -------------------------------------------------------------------------------
  // Every mesh of the manifest into the cache; returns how many loaded.
  int load_mesh_cache();
  // The live and terrain grids' materials, shaders and meshes (called when the board is made).
  void setup_grids();
  // Two batches per mesh key and the backdrop node, under the board.
  void setup_batches();
  // At performance mode 1 or more, with compute shaders: the live grid's 129600 instances and the
  // compaction pass; otherwise the least behaviour, the source view as a flat face on the board.
  void setup_compaction();
  // Every node that enters the tree from now on goes to sprite discovery.
  void watch_new_nodes();
  // The backdrop node keeps only the two near planes (a far background layer draws the sky).
  void use_near_contours();
  // One transparent instance of every cached mesh under `node` (the GPU warm-up).
  void fill_warmup(eng::Node& node);

  // --- Host operations ----------------------------------------------------------------------
  // The cached mesh of a key, loading it on first use; nullptr for "" or a mesh that fails.
  std::shared_ptr<eng::Mesh> _mesh(const std::string& key);
  // Registers and hides the mirrored sprites among `candidates` (all sprites under the bound
  // stage host when empty).
  void _scan_sprites(const std::vector<eng::Node*>& candidates = {});
  // Registers a stand-in sprite that a stage presentation made, under a signature of its own
  // (not an actor, no static bounds); the mirror leaves its hiding from the 2D image to its maker.
  void register_stand_in(eng::Sprite2D& sprite, const std::string& signature);
  void _sync_sprites();
  void _sync_background();
  void _sync_solids();
  void _bake_terrain();

  // --- The host's frame ------------------------------------------------------------------------
  void clear();
  void scan_pending();
  void hide();
  void set_compaction(bool on);

  // --- State (tests and logs read it) -----------------------------------------------------------
  LiveCacheManifest& manifest();
  std::map<std::string, std::shared_ptr<eng::Mesh>> meshes;
  std::vector<RegisteredSprite> sprites;  // registration order
  std::vector<eng::Weak<eng::Sprite2D>> pending_sprites;
  std::map<std::string, SpriteBatch> sprite_batches;
  std::vector<SpriteBatch*> active_sprite_batches;
  std::vector<eng::MeshInstance3D*> background_nodes;  // "ParallaxAtlas" alone
  std::vector<std::string> atlas_names;
  std::shared_ptr<eng::Texture> atlas_texture;
  std::unique_ptr<CompactLive> compact_effect;
  std::shared_ptr<eng::InstancedMesh> live_instances;   // the compaction's 129600 instances
  std::shared_ptr<eng::InstancedMesh> terrain_instances;
  std::optional<TerrainMask> mask;
  std::shared_ptr<eng::Texture> mask_texture;
  eng::MeshInstance3D* live_face = nullptr;            // the flat face without compaction
  int frame_changes = 0;                               // the frame-change counter of auto-play runs
  int capacity_errors = 0;
  // The last backdrop parameters set (tests read them).
  int from_frame = -1, to_frame = -1;
  float blend = 0.0f;
  float layer_shift[3] = {0, 0, 0};

  // A sprite's rectangle on screen (its rectangle through its transform to the canvas).
  static eng::Rect2 screen_rect(const eng::Sprite2D& sprite, const eng::Transform2D& canvas);
  // Whether a sprite is one of the stage's backdrops (the parallax planes show them), and
  // whether it belongs to an actor (the heroine or an enemy, drawn in front of the props).
  static bool is_backdrop(const Game& g, const eng::Sprite2D* s);
  static bool is_actor(const Game& g, const eng::Node& sprite);

 private:
  Game* bound() const;
  bool is_decor(const Game& g, const eng::Node& sprite) const;
  void register_sprite(Game& g, eng::Sprite2D& sprite, const std::string& signature);
  SpriteBatch* batch_for(const std::string& key, bool actor);
  eng::Transform2D canvas_transform(const Game& g) const;
  void set_mask(TerrainMask m);

  LiveMain* host_;
  std::shared_ptr<eng::Mesh> grid_mesh_;
  std::shared_ptr<eng::Material3D> batch_material_;
  std::shared_ptr<eng::Material3D> parallax_material_;
  std::vector<eng::ObjectId> registered_;  // sorted ids of `sprites`
  std::vector<SpriteBatch*> used_;         // the batches of this sync (kept between syncs)
  bool watching_ = false;
};

}  // namespace noralune
