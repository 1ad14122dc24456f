/*
 * Shows the running 2D game on the 3D board. Sprites with a cached mesh are taken out of the 2D
 * image and drawn as instances in batches, the backdrop comes from an atlas, and the remaining
 * picture is drawn from the source view through voxel prisms or a flat face. setup_grids() must
 * precede setup_compaction(), which uses its prism, live material and mask texture. New sprites
 * wait in a queue until scan_pending() registers them; _sync_sprites() then refills the batches.
 * _bake_terrain() replaces the mask that _sync_solids() passes on. Scans, syncs and baking do
 * nothing without a valid game.
 */
#include "src/xr/live_mirror.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "engine/os/os.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/instanced_mesh.hpp"
#include "engine/render3d/instanced_mesh_instance_3d.hpp"
#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/mesh.hpp"
#include "engine/render3d/mesh_file.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/render3d/primitive_meshes.hpp"
#include "engine/render3d/renderer_3d.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/xr/compact_live.hpp"
#include "src/xr/far_background.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/sprite_instance.hpp"

namespace noralune {

namespace {

constexpr float P = LiveMain::SOURCE_PIXEL;
// Position, then size: x runs from -0.37 to 0.37, y from -0.02 to 0.42 and z from -0.1 to 0.1.
// Fixed bounds cover the whole board, so culling does not depend on where single instances or
// shader-moved prisms end up. A larger board needs larger boxes.
constexpr eng::Aabb BATCH_BOX{{-0.37f, -0.02f, -0.1f}, {0.74f, 0.44f, 0.2f}};
constexpr eng::Aabb GRID_BOX{{-0.36f, -0.01f, -0.13f}, {0.72f, 0.42f, 0.23f}};

const eng::Files& files_of(LiveMain& host) { return host.get_tree()->os().files(); }

// A failure is logged and gives null, which voxel_material() stores as it is; start-up goes on
// with a material that has no shader of its own.
std::shared_ptr<eng::Shader> load_shader(LiveMain& host, const char* path) {
  auto shader = eng::Shader::load(files_of(host), path);
  if (!shader) {
    eng::print_line(std::string("[CONTENT] ") + path + ": " + shader.error());
    return nullptr;
  }
  return std::move(shader).value();
}

std::shared_ptr<eng::Material3D> voxel_material(LiveMain& host, const char* shader) {
  auto m = std::make_shared<eng::Material3D>();
  m->shading = eng::Material3D::Shading::Lit;
  m->roughness = 0.85f;
  m->shader = load_shader(host, shader);
  return m;
}

// Touching edges count as overlap: a span from 0 to 10 meets one that starts at 10. The culling
// tests therefore lean towards drawing.
bool overlaps(const eng::Rect2& a, const eng::Rect2& b) {
  return a.position.x <= b.position.x + b.size.x && b.position.x <= a.position.x + a.size.x && a.position.y <= b.position.y + b.size.y &&
         b.position.y <= a.position.y + a.size.y;
}

// The non-negative remainder.
float wrap(float v, float m) {
  // fmod keeps the sign of v. For v = -30 and m = 480 it gives -30, which becomes 450; for v = 500
  // it gives 20.
  const float r = std::fmod(v, m);
  return r < 0.0f ? r + m : r;
}

}  // namespace

// Keeps a plain pointer to the host, which must outlive this object. The one lit material made
// here is shared by every sprite batch and the warm-up instances, so changing it changes them all.
LiveMirror::LiveMirror(LiveMain& host) : host_(&host) {
  batch_material_ = std::make_shared<eng::Material3D>();
  batch_material_->shading = eng::Material3D::Shading::Lit;
  batch_material_->roughness = 0.8f;
}

LiveMirror::~LiveMirror() = default;

LiveCacheManifest& LiveMirror::manifest() { return host_->manifest; }

Game* LiveMirror::bound() const { return host_->valid_game(); }

// --- Start-up ---------------------------------------------------------------------------------------

int LiveMirror::load_mesh_cache() {
  int loaded = 0;
  // Counts the keys that yielded a mesh. Failures are remembered by _mesh() as well, so
  // setup_batches() can walk the same keys without reading files again.
  for (const std::string& key : manifest().mesh_keys()) loaded += _mesh(key) ? 1 : 0;
  return loaded;
}

// An empty key gives null and leaves the cache alone. A failed load is stored as null, so whoever
// walks `meshes` must test each pointer, as fill_warmup() does.
std::shared_ptr<eng::Mesh> LiveMirror::_mesh(const std::string& key) {
  if (key.empty()) return nullptr;
  if (auto it = meshes.find(key); it != meshes.end()) return it->second;
  auto mesh = eng::load_mesh(files_of(*host_), "res://v2/live_cache/" + key);
  if (!mesh) {
    eng::print_line("[CONTENT] v2/live_cache/" + key + ": " + mesh.error());
    meshes[key] = nullptr;  // asked once
    return nullptr;
  }
  return meshes[key] = std::move(mesh).value();
}

void LiveMirror::setup_grids() {
  auto grid = eng::load_mesh(files_of(*host_), LIVE_GRID_MESH);
  if (grid) {
    grid_mesh_ = std::move(grid).value();
  } else {
    eng::print_line(std::string("[CONTENT] ") + LIVE_GRID_MESH + ": " + grid.error() + "; a plain prism stands in");
    grid_mesh_ = eng::make_box_mesh({P, P, 1.0f});
  }
  const std::shared_ptr<eng::Texture> source = host_->source_view->texture();
  host_->live_material = voxel_material(*host_, LIVE_SHADER);
  host_->live_material->set_param("source_view", source);
  // Starts at 0 and becomes 1 only when setup_compaction() has created the compute pass.
  host_->live_material->set_param("compacted", 0);
  host_->terrain_material = voxel_material(*host_, TERRAIN_SHADER);
  host_->terrain_material->set_param("source_view", source);
  // Comes after the live material is made, because set_mask() writes into it. The empty mask also
  // gives setup_compaction() a texture to bind before any terrain is baked.
  set_mask(TerrainMask::empty());
  // The cast is unchecked: the host must have created both live_grid and terrain_grid as instanced
  // mesh nodes.
  auto* live = static_cast<eng::InstancedMeshInstance3D*>(host_->live_grid);
  live->material_override = host_->live_material;
  live->custom_aabb = GRID_BOX;
  auto* terrain = static_cast<eng::InstancedMeshInstance3D*>(host_->terrain_grid);
  terrain->material_override = host_->terrain_material;
  terrain->custom_aabb = GRID_BOX;
}

void LiveMirror::setup_batches() {
  for (const std::string& key : manifest().mesh_keys()) {
    std::shared_ptr<eng::Mesh> mesh = _mesh(key);
    if (!mesh) continue;
    // Each mesh gets two batches because shadow casting is set per node: actors cast shadows
    // unless low_cost is set, props never do.
    for (bool actor : {true, false}) {
      SpriteBatch b;
      b.name = key + (actor ? "|actor" : "|prop");
      b.instances = std::make_shared<eng::InstancedMesh>(mesh, BATCH_CAPACITY, eng::InstancedMesh::Options{.use_colors = true});
      // Storage is reserved for the full capacity but nothing is drawn until _sync_sprites() sets
      // a count.
      b.instances->set_visible_instance_count(0);
      b.node = host_->board->create_child<eng::InstancedMeshInstance3D>("SpriteBatch", b.instances);
      b.node->material_override = batch_material_;
      b.node->custom_aabb = BATCH_BOX;
      b.node->cast_shadow = actor && !host_->low_cost;
      b.node->visible = false;
      sprite_batches.emplace(b.name, std::move(b));
    }
  }
  // The backdrop atlas.
  const eng::Files& files = files_of(*host_);
  auto text = files.read_file(LiveMain::BACKDROP_ATLAS, 1u << 20);
  // Parsing runs without exceptions. Broken text gives a discarded value and an unreadable file
  // gives null; neither is an object, so one test catches both.
  nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!doc.is_object()) {
    eng::print_line(std::string("[CONTENT] ") + LiveMain::BACKDROP_ATLAS + " is not a JSON object; no backdrop on the board");
    return;
  }
  if (auto names = doc.find("names"); names != doc.end() && names->is_array()) {
    for (const auto& n : *names) {
      // An entry that is not a string still takes its slot, as an empty name, because a name's
      // position is its frame number. At most 256 names are kept.
      if (atlas_names.size() < 256) atlas_names.push_back(n.is_string() ? n.get<std::string>() : std::string());
    }
  }
  const std::string mesh_path = doc.value("mesh", ""), texture_path = doc.value("texture", "");
  auto mesh = eng::load_mesh(files, mesh_path);
  auto texture = eng::Texture::load_decoded_on_upload(files, texture_path, {.filter = eng::TextureFilter::Linear, .repeat = true});
  if (!mesh || !texture) {
    eng::print_line("[CONTENT] the backdrop atlas's mesh or texture cannot be read (" + (mesh ? texture.error() : mesh.error()) +
                    "); no backdrop on the board");
    return;
  }
  atlas_texture = std::move(texture).value();
  parallax_material_ = std::make_shared<eng::Material3D>();
  parallax_material_->shading = eng::Material3D::Shading::Unshaded;
  parallax_material_->cull_back_faces = false;
  parallax_material_->shader = load_shader(*host_, PARALLAX_SHADER);
  parallax_material_->set_param("frames", atlas_texture);
  parallax_material_->set_param("frame_count", static_cast<float>(std::max<size_t>(1, atlas_names.size())));
  // -1 is the index _sync_background() uses for "no frame", so the material starts with neither
  // picture chosen.
  parallax_material_->set_param("from_frame", -1.0f);
  parallax_material_->set_param("to_frame", -1.0f);
  parallax_material_->set_param("blend", 0.0f);
  parallax_material_->set_param("layer_shift", eng::Vec3{});
  auto* node = host_->board->create_child<eng::MeshInstance3D>("ParallaxAtlas", std::move(mesh).value());
  node->material_override = parallax_material_;
  node->cast_shadow = false;
  node->visible = false;
  // Filled only when atlas, mesh and texture all loaded. An empty list therefore tells
  // use_near_contours() and _sync_background() that there is no backdrop, and also that
  // parallax_material_ may be null.
  background_nodes = {node};
}

// Swaps only the mesh; node, material and parameters stay, so the syncs go on unchanged. It has an
// effect only after setup_batches() has made the backdrop node.
void LiveMirror::use_near_contours() {
  if (background_nodes.empty()) return;
  auto contours = eng::load_mesh(files_of(*host_), NEAR_CONTOURS_MESH);
  if (!contours) {
    eng::print_line(std::string("[CONTENT] ") + NEAR_CONTOURS_MESH + ": " + contours.error() + "; the backdrop keeps all three planes");
    return;
  }
  background_nodes.front()->mesh = std::move(contours).value();
}

void LiveMirror::setup_compaction() {
  eng::Renderer3D& renderer = host_->get_tree()->service<eng::Renderer3D>();
  auto program = eng::Shader::read_source(files_of(*host_), CompactLive::DEFAULT_PROGRAM);
  // The pass needs perf_mode of at least 1, compute support and a readable program. If one is
  // lacking, compact_effect stays null, which _sync_solids() and set_compaction() test before
  // using it.
  if (host_->perf_mode < 1 || !renderer.compute_supported() || !program) {
    // The least the board can show without the pass: the source view as a flat face between
    // the props and the terrain's front.
    if (!program) eng::print_line(std::string("[CONTENT] ") + CompactLive::DEFAULT_PROGRAM + ": " + program.error());
    live_face = host_->live_grid->create_child<eng::MeshInstance3D>("LiveFace", eng::make_quad_mesh({LiveMain::BOARD_WIDTH, LiveMain::BOARD_HEIGHT}));
    // The quad is centred on its origin, so raising it by half its height puts the lower edge at y
    // = 0, the foot of the board.
    live_face->transform.origin = {0, LiveMain::BOARD_HEIGHT / 2, 0};
    live_face->cast_shadow = false;
    auto flat = std::make_shared<eng::Material3D>();
    flat->shading = eng::Material3D::Shading::Unshaded;
    // Transparent pixels of the source view are cut out, so things behind the face show through
    // where the 2D image is empty.
    flat->transparency = eng::Material3D::Transparency::AlphaScissor;
    flat->albedo_texture = host_->source_view->texture();
    flat->texture_filter = eng::TextureFilter::Nearest;
    flat->cull_back_faces = false;
    live_face->material_override = flat;
    return;
  }
  // The buffer has a fixed capacity, and the indirect draw lets the GPU side supply the instance
  // count, so the CPU need not read it back.
  live_instances = std::make_shared<eng::InstancedMesh>(grid_mesh_, CompactLive::CAPACITY,
                                                       eng::InstancedMesh::Options{.use_custom_data = true, .use_indirect = true});
  static_cast<eng::InstancedMeshInstance3D*>(host_->live_grid)->instances = live_instances;
  // Binds the mask texture of the moment; later masks reach the pass through update_context() in
  // _sync_solids(). The program is moved from here, so it must not be used afterwards.
  compact_effect = std::make_unique<CompactLive>(renderer, host_->source_view->texture(), mask_texture, live_instances,
                                                 host_->bot || host_->replay, std::move(program).value());
  host_->live_material->set_param("compacted", 1);
  eng::print_line("[V4] GPU_COMPACTION enabled; exact source pixels, no CPU readback");
}

void LiveMirror::watch_new_nodes() {
  // A second connection would queue every new sprite twice, so repeated calls return here.
  if (watching_) return;
  watching_ = true;
  // The connection is made for host_, but the function works on this mirror, so the mirror must
  // live as long as the signal can call it. It only queues sprites inside the bound game; the
  // checks on texture and signature wait for scan_pending().
  host_->get_tree()->node_added.connect(host_, [this](eng::Node* n) {
    auto* sprite = dynamic_cast<eng::Sprite2D*>(n);
    Game* g = bound();
    if (sprite && g && g->is_ancestor_of(sprite)) pending_sprites.emplace_back(sprite);
  });
}

void LiveMirror::fill_warmup(eng::Node& node) {
  for (const auto& [key, mesh] : meshes) {
    if (!mesh) continue;
    // One instance per loaded mesh, with the batches' own material and colour option, so drawing
    // this node uses the same mesh and material pairs as play does. The instance colour has alpha
    // 0.
    auto one = std::make_shared<eng::InstancedMesh>(mesh, 1, eng::InstancedMesh::Options{.use_colors = true});
    one->set_instance_color(0, eng::Color(1, 1, 1, 0));
    auto* inst = node.create_child<eng::InstancedMeshInstance3D>("Warm", one);
    inst->material_override = batch_material_;
    inst->custom_aabb = eng::Aabb{{-0.35f, 0, -0.1f}, {0.7f, 0.39375f, 0.2f}};
    inst->cast_shadow = false;
  }
}

// --- Scan ---------------------------------------------------------------------------------------------

bool LiveMirror::is_backdrop(const Game& g, const eng::Sprite2D* s) {
  return std::find(g.backdrops.begin(), g.backdrops.end(), s) != g.backdrops.end() ||
         std::find(g.backdrop_overlays.begin(), g.backdrop_overlays.end(), s) != g.backdrop_overlays.end();
}

// Climbs from the sprite towards the game, so a sprite nested at any depth below a Player or Enemy
// counts as an actor. The game node itself is not tested.
bool LiveMirror::is_actor(const Game& g, const eng::Node& sprite) {
  for (const eng::Node* n = &sprite; n && n != &g; n = n->get_parent()) {
    if (dynamic_cast<const Player*>(n) || dynamic_cast<const Enemy*>(n)) return true;
  }
  return false;
}

// The same climb as in is_actor(): a sprite below a listed decor node is decor too.
bool LiveMirror::is_decor(const Game& g, const eng::Node& sprite) const {
  for (const eng::Node* n = &sprite; n && n != &g; n = n->get_parent()) {
    if (std::find(g.decor_nodes.begin(), g.decor_nodes.end(), n) != g.decor_nodes.end()) return true;
  }
  return false;
}

// Takes the sprites to examine; an empty list means the whole game tree. Sprites that fail a test
// simply stay in the 2D image, so scanning again is harmless.
void LiveMirror::_scan_sprites(const std::vector<eng::Node*>& candidates) {
  // 1.
  Game* g = bound();
  if (!g) return;
  // 2. The atlas draws the backdrop.
  for (eng::Sprite2D* s : g->backdrops) {
    if (s) s->render_hidden = true;
  }
  for (eng::Sprite2D* s : g->backdrop_overlays) {
    if (s) s->render_hidden = true;
  }
  // 3.
  std::vector<eng::Node*> all;
  const std::vector<eng::Node*>* list = &candidates;
  if (candidates.empty()) {
    std::vector<eng::Node*> stack{g};
    while (!stack.empty()) {
      eng::Node* n = stack.back();
      stack.pop_back();
      if (n != g && dynamic_cast<eng::Sprite2D*>(n)) all.push_back(n);
      // Children are pushed last to first so that they are popped first to last, which keeps the
      // sprites in tree order.
      for (int i = n->get_child_count(); i-- > 0;) stack.push_back(n->get_child(i));
    }
    list = &all;
  }
  for (eng::Node* n : *list) {
    auto* s = dynamic_cast<eng::Sprite2D*>(n);
    // A sprite with its own or its parent's material stays in the 2D image, since the batches draw
    // everything with one shared material.
    if (!s || s->is_queued_for_deletion() || !s->texture() || is_backdrop(*g, s) || s->material || s->use_parent_material) continue;
    // Frame meshes cover whole frames: a sprite showing a region of its picture stays in the image.
    if (s->region_enabled() && s->region_rect() != eng::Rect2({}, s->texture()->size())) continue;
    // The signature is built from the picture's path and its columns and rows of frames. The same
    // picture cut into another grid is a different entry and needs its own meshes.
    const std::string sig = LiveCacheManifest::signature(s->texture()->source_path(), s->hframes(), s->vframes());
    if (!manifest().find(sig)) continue;
    // registered_ is kept sorted by object id, which this search relies on. It stops a sprite from
    // being added, and drawn, twice.
    if (std::binary_search(registered_.begin(), registered_.end(), s->object_id())) continue;
    register_sprite(*g, *s, sig);
  }
}

void LiveMirror::register_sprite(Game& g, eng::Sprite2D& s, const std::string& signature) {
  // 4. and 5.
  RegisteredSprite r{&s, signature, -1, is_actor(g, s), std::nullopt};
  // Decor bounds are measured once, here, and used for culling from then on. A decor sprite that
  // moved later would still be judged by its old place.
  if (is_decor(g, s)) r.static_bounds = s.get_global_transform().xform_rect(s.get_rect());
  sprites.push_back(std::move(r));
  // Inserting at the upper bound keeps the ids sorted. Every entry in `sprites` must have its id
  // here, because _sync_sprites() removes both together.
  registered_.insert(std::upper_bound(registered_.begin(), registered_.end(), s.object_id()), s.object_id());
  // 6. Out of the 2D image; game rules keep reading `visible`.
  if (s.get_child_count() > 0) {
    s.self_modulate.a = 0.0f;
  } else if (!s.has_meta(RENDER_HIDDEN_META)) {
    s.render_hidden = true;
    s.set_meta(RENDER_HIDDEN_META, true);
  }
}

// Adds a sprite without the scan's tests and without hiding it, always as a prop and with no fixed
// bounds. If the manifest lacks the signature, _sync_sprites() skips the sprite.
void LiveMirror::register_stand_in(eng::Sprite2D& s, const std::string& signature) {
  if (std::binary_search(registered_.begin(), registered_.end(), s.object_id())) return;
  sprites.push_back({&s, signature, -1, false, std::nullopt});
  registered_.insert(std::upper_bound(registered_.begin(), registered_.end(), s.object_id()), s.object_id());
}

void LiveMirror::scan_pending() {
  if (pending_sprites.empty()) return;
  std::vector<eng::Node*> found;
  for (const auto& w : pending_sprites) {
    // The queue holds handles that give null once the sprite is gone, so sprites that lived only
    // briefly drop out here.
    if (eng::Sprite2D* s = w.get()) found.push_back(s);
  }
  pending_sprites.clear();
  // When all queued sprites are gone the call must be skipped, because _scan_sprites() reads an
  // empty list as an order to walk the whole tree.
  if (!found.empty()) _scan_sprites(found);
}

void LiveMirror::clear() {
  for (SpriteBatch* b : active_sprite_batches) {
    // previous_count must go to 0 along with the visible count. If it stayed at 5 and the next
    // sync also found 5 sprites, no new count would be set and the batch would draw none.
    b->count = b->previous_count = 0;
    b->instances->set_visible_instance_count(0);
    b->node->visible = false;
  }
  active_sprite_batches.clear();
  sprites.clear();
  registered_.clear();
  pending_sprites.clear();
  from_frame = to_frame = -1;
}

// Switches nodes off but keeps counts and registrations, so the next syncs bring back whatever is
// still in use.
void LiveMirror::hide() {
  for (auto& [name, b] : sprite_batches) b.node->visible = false;
  for (eng::MeshInstance3D* n : background_nodes) n->visible = false;
}

void LiveMirror::set_compaction(bool on) {
  if (compact_effect) compact_effect->set_enabled(on);
}

// --- Syncs --------------------------------------------------------------------------------------------

eng::Transform2D LiveMirror::canvas_transform(const Game& g) const {
  // Without a camera the identity is used, so world and screen coordinates coincide.
  return g.camera ? g.camera->get_canvas_transform() : eng::Transform2D();
}

eng::Rect2 LiveMirror::screen_rect(const eng::Sprite2D& sprite, const eng::Transform2D& canvas) {
  return (canvas * sprite.get_global_transform()).xform_rect(sprite.get_rect());
}

// Gives null for a key whose mesh did not load. The pointer leads into sprite_batches and is kept
// in the active list between frames, so entries must not be removed while it is there.
LiveMirror::SpriteBatch* LiveMirror::batch_for(const std::string& key, bool actor) {
  auto it = sprite_batches.find(key + (actor ? "|actor" : "|prop"));
  return it == sprite_batches.end() ? nullptr : &it->second;
}

// Refills the batches from the registered sprites on each call. Instances are written from slot 0
// up; the batches used last time are then compared with those used now, so that dropped ones are
// hidden.
void LiveMirror::_sync_sprites() {
  Game* g = bound();
  if (!g) return;
  // 1.
  for (SpriteBatch* b : active_sprite_batches) b->count = 0;
  // 2.
  eng::Rect2 world = g->city_visible_rect();
  // The corner moves out by one margin and the size grows by two, which widens the rectangle by
  // one margin on every side. Only sprites with static_bounds are tested against it.
  world = {world.position - eng::Vec2{VISIBLE_MARGIN, VISIBLE_MARGIN}, world.size + eng::Vec2{2 * VISIBLE_MARGIN, 2 * VISIBLE_MARGIN}};
  const eng::Rect2 screen{{-SCREEN_MARGIN, -SCREEN_MARGIN}, {480 + 2 * SCREEN_MARGIN, 270 + 2 * SCREEN_MARGIN}};
  const eng::Transform2D canvas = canvas_transform(*g);
  std::vector<SpriteBatch*>& used = used_;
  used.clear();
  // 3.
  for (size_t i = 0; i < sprites.size();) {
    RegisteredSprite& r = sprites[i];
    eng::Sprite2D* s = r.source.get();
    if (!s || s->is_queued_for_deletion()) {
      // The id is removed first, because erasing from `sprites` invalidates r. The index is not
      // advanced, as the next sprite has moved into this slot.
      registered_.erase(std::lower_bound(registered_.begin(), registered_.end(), r.source.id()));
      sprites.erase(sprites.begin() + static_cast<ptrdiff_t>(i));
      continue;
    }
    ++i;
    // The cheapest test comes first: decor far from the view is dropped before its transform is
    // computed.
    if (r.static_bounds && !overlaps(*r.static_bounds, world)) continue;
    if (!s->is_visible_in_tree()) continue;
    const eng::Transform2D t = canvas * s->get_global_transform();
    const eng::Rect2 rect = s->get_rect();
    if (!overlaps(t.xform_rect(rect), screen)) continue;
    // Reached only by sprites that passed the visibility tests, so frame_changes does not count
    // animation that goes on out of view.
    if (s->frame() != r.frame) {
      ++frame_changes;
      r.frame = s->frame();
    }
    const LiveCacheManifest::Entry* entry = manifest().find(r.signature);
    if (!entry) continue;
    const std::string& key = entry->key_at(s->frame());
    // An empty key means that this frame has no mesh, so nothing is drawn for the sprite in this
    // sync.
    if (key.empty()) continue;
    SpriteBatch* b = batch_for(key, r.actor);
    if (!b) continue;
    // A full batch drops the sprite for this sync only; it is counted and logged, and the loop
    // goes on with the others.
    if (b->count >= BATCH_CAPACITY) {
      ++capacity_errors;
      eng::log_error("V2 sprite batch capacity exceeded");
      continue;
    }
    // The count is still 0 only before the first instance is written, so a batch enters the list
    // once.
    if (b->count == 0 && std::find(used.begin(), used.end(), b) == used.end()) used.push_back(b);
    SpriteInstance::Placement p{t, rect, s->flip_h(), s->flip_v(), entry->sample, r.actor, static_cast<int>(s->get_index()), s->z_index};
    b->instances->set_instance_transform(b->count, SpriteInstance::transform(p));
    b->instances->set_instance_color(b->count, SpriteInstance::color(*s));
    ++b->count;
  }
  // 4.
  for (SpriteBatch* b : active_sprite_batches) {
    // Active last time but without a sprite now: it is emptied and hidden, or its old instances
    // would stay on the board.
    if (std::find(used.begin(), used.end(), b) != used.end()) continue;
    b->instances->set_visible_instance_count(0);
    b->previous_count = 0;
    b->node->visible = false;
  }
  for (SpriteBatch* b : used) {
    // The visible count is set only when it differs from the last one; transforms and colours were
    // already written above.
    if (b->count != b->previous_count) {
      b->instances->set_visible_instance_count(b->count);
      b->previous_count = b->count;
    }
    b->node->visible = true;
  }
  // The swap makes this frame's list the active one and leaves the old list in used_, whose
  // storage is cleared and reused next time.
  active_sprite_batches.swap(used);
}

void LiveMirror::_sync_background() {
  Game* g = bound();
  if (!g || background_nodes.empty()) return;
  // 1.
  Player* heroine = g->player.get();
  // Without a heroine the mix is taken at x = 0.
  const BackdropMix mix = g->forest_backdrop_mix(heroine ? heroine->position.x : 0.0f);
  // 2.
  auto index = [this](const std::string& name) {
    auto it = std::find(atlas_names.begin(), atlas_names.end(), name);
    // An empty or unknown name gives -1. The test for an empty name matters because atlas_names
    // may hold empty entries as placeholders.
    return name.empty() || it == atlas_names.end() ? -1 : static_cast<int>(it - atlas_names.begin());
  };
  from_frame = index(mix.from);
  to_frame = index(mix.to);
  blend = mix.weight;
  // 3.
  const float cx = g->camera ? g->camera->get_screen_center_position().x : 240.0f;
  // With the camera centre at 340, a layer of factor 0.5 would move 50 pixels from its base. The
  // sum is wrapped into one 480-pixel width, then scaled by P to board units. A centre of 240,
  // also the value without a camera, leaves just the base.
  for (int i = 0; i < 3; ++i) layer_shift[i] = wrap(LAYER_BASE + (cx - 240.0f) * LAYER_FACTORS[i], 480.0f) * P;
  parallax_material_->set_param("from_frame", static_cast<float>(from_frame));
  parallax_material_->set_param("to_frame", static_cast<float>(to_frame));
  parallax_material_->set_param("blend", blend);
  parallax_material_->set_param("layer_shift", eng::Vec3{layer_shift[0], layer_shift[1], layer_shift[2]});
  // The far background gets the same frames, blend and shifts, which keeps it in step with the
  // board.
  if (host_->far_background && host_->far_background->supported) host_->far_background->sync(from_frame, to_frame, blend, layer_shift);
  // 4.
  background_nodes.front()->visible = true;
}

void LiveMirror::_sync_solids() {
  Game* g = bound();
  // Moves no solid: it only passes on the camera's offset and the present mask, so it has nothing
  // to do before the first set_mask().
  if (!g || !mask) return;
  // 1.
  const eng::Vec2 offset = canvas_transform(*g).origin;
  // 2.
  if (compact_effect) {
    // The mask's height is divided among its sections: 600 rows in 2 sections give 300. The
    // section count must not be 0.
    const float rows = static_cast<float>(mask->height()) / static_cast<float>(mask->sections);
    compact_effect->update_context(mask_texture, LiveParamBlock::make(offset, rows, static_cast<float>(mask->depth_origin), g->data.width,
                                                                      host_->merge_voxel_rows));
  }
  // 3.
  host_->live_material->set_param("canvas_offset", offset);
  // Both grids must get the same offset, or live pixels and terrain would drift apart as the
  // camera scrolls.
  host_->terrain_material->set_param("canvas_offset", offset);
}

// --- Terrain -----------------------------------------------------------------------------------------

void LiveMirror::set_mask(TerrainMask m) {
  mask = std::move(m);
  // Read from the stored mask, since m has been moved from. The compute pass receives the new
  // texture at the next _sync_solids().
  mask_texture = mask->texture();
  host_->live_material->set_param("depth_view", mask_texture);
  host_->live_material->set_param("depth_rows", static_cast<float>(mask->rows));
  host_->live_material->set_param("depth_origin_y", static_cast<float>(mask->depth_origin));
  host_->live_material->set_param("world_width", mask->world_width);
}

// Builds the terrain for the bound game's present solids; after that only the canvas offset
// changes. It has to run again when the list of solids changes.
void LiveMirror::_bake_terrain() {
  Game* g = bound();
  if (!g) return;
  // 1. One prism per solid, in list order; the shader stretches it over its rectangle.
  const std::vector<eng::Rect2>& solids = g->data.solids;
  terrain_instances = std::make_shared<eng::InstancedMesh>(grid_mesh_, static_cast<int>(solids.size()),
                                                          eng::InstancedMesh::Options{.use_custom_data = true});
  for (size_t i = 0; i < solids.size(); ++i) {
    const eng::Rect2& r = solids[i];
    // The colour merely carries four floats to the shader: a solid at (16, 200) of size 32 by 8 is
    // stored as (16, 200, 32, 8).
    terrain_instances->set_instance_custom_data(static_cast<int>(i), eng::Color(r.position.x, r.position.y, r.size.x, r.size.y));
  }
  static_cast<eng::InstancedMeshInstance3D*>(host_->terrain_grid)->instances = terrain_instances;
  // 2. and 3.
  auto baked = TerrainMask::bake(solids, g->data.width);
  if (!baked) {
    eng::print_line(baked.error());
    // A failed bake falls back to the empty mask, so the mask of an earlier stage cannot linger;
    // the prisms set above stay. Problems that do not stop the bake are only logged.
    set_mask(TerrainMask::empty());
  } else {
    for (const std::string& p : baked->problems) eng::print_line(p);
    set_mask(std::move(baked).value());
  }
  eng::print_line("[V2] TERRAIN_MERGED prisms=" + std::to_string(solids.size()) + " mask=(" + std::to_string(mask->width()) + ", " +
                  std::to_string(mask->height()) + ") updates_per_frame=0");
}

}  // namespace noralune
