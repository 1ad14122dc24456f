/*
 * Draws one of two forest stages on the board from the stage's own meshes, skies and terrain view
 * in place of the host's generic mirror. setup reads the packaged files, moves the host's grids
 * under `volume`, then fills `batches`, `copies` and `materials`. On each sync, sync_sprites turns
 * the mirror's registered sprites into mesh instances, and sync_background refreshes the sky
 * copies, the terrain and the clip box. These share the canvas transform, which maps the stage
 * into a 480x270 source view, and P, which turns its pixels into board units. shutdown hands back
 * what setup borrowed, so setup has to store it before changing it.
 */
#include "src/xr/forest_presentation.hpp"

#include <algorithm>
#include <cmath>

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
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/xr/xr_quad_layer.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/game.hpp"
#include "src/forest/classic_visual_assembly.hpp"
#include "src/forest/forest_art.hpp"
#include "src/qa/qa_device.hpp"
#include "src/stage_ui/context_hints.hpp"
#include "src/xr/compact_live.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/live_mirror.hpp"
#include "src/xr/plinth_hud.hpp"
#include "src/xr/sprite_instance.hpp"
#include "src/xr/dynamic_floors15.hpp"
#include "src/xr/ghost_platforms.hpp"
#include "src/xr/passive_caps.hpp"
#include "src/xr/quest_hints.hpp"
#include "src/xr/quest_hints15.hpp"
#include "src/xr/stage_adjustments.hpp"
#include "src/xr/terrain_canvas.hpp"

namespace noralune {

namespace {

// Spans x -0.36 to 0.36 and y -0.02 to 0.42. Instance origins inside the strip lie within it: x
// from (10 - 240) * P = -0.335 to 0.335, y from 0 to 270 * P = 0.394. A larger strip or P needs a
// larger box.
constexpr eng::Aabb BATCH_BOX{{-0.36f, -0.02f, -0.12f}, {0.72f, 0.44f, 0.22f}};
constexpr eng::Color HINT_PAPER = eng::Color(0xff / 255.0f, 0xf2 / 255.0f, 0xdc / 255.0f, 1.0f);
constexpr eng::Color HINT_INK = eng::Color(0x30 / 255.0f, 0x16 / 255.0f, 0x28 / 255.0f, 1.0f);

// Edges that merely touch count as overlapping: spans 0 to 10 and 10 to 20 give true.
bool overlaps(const eng::Rect2& a, const eng::Rect2& b) {
  return a.position.x <= b.position.x + b.size.x && b.position.x <= a.position.x + a.size.x && a.position.y <= b.position.y + b.size.y &&
         b.position.y <= a.position.y + a.size.y;
}

// Needs a and b to differ, since their difference is the divisor. Halfway between them it gives
// 0.5 * 0.5 * (3 - 1) = 0.5.
float smoothstep(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Returns null after logging when the file can't be loaded. The grids and the batches test for
// that and keep the shader they already have.
std::shared_ptr<eng::Shader> stage_shader(const eng::Files& files, const std::string& path) {
  auto shader = eng::Shader::load(files, path);
  if (!shader) {
    eng::print_line("[CONTENT] " + path + ": " + shader.error() + "; the host's shader stays");
    return nullptr;
  }
  return std::move(shader).value();
}

}  // namespace

// Stage 1 selects the "12" files and names; any other value selects "11". The sky names must be
// texture names ForestArt knows, because make_background looks them up there.
PresentationLook PresentationLook::of_stage(int stage) {
  PresentationLook l;
  l.stage = stage;
  const std::string n = stage == 1 ? "12" : "11";
  l.folder = "res://v2/level" + n;
  l.volume = "Level" + n + "VisualVolume";
  l.backdrop = "ContinuousBackdrop" + n;
  l.label = stage == 1 ? "1-2" : "1-1";
  l.log_tag = "[LEVEL" + n + "]";
  // The depth added per sibling index in sync_sprites. Index 100 moves a sprite by 0.001 with the
  // larger step and by 0.0001 with the smaller one.
  l.sibling_step = stage == 1 ? 0.000001f : 0.00001f;
  l.wafer_proxy = stage != 1;
  if (stage == 1) {
    l.skies = {"backdrop_rain_garden", "backdrop_sap_gallery", "backdrop_umbrella_b21", "backdrop_lantern_pink_b21"};
  } else {
    l.skies = {"backdrop_forest_day", "backdrop_forest_sunset"};
  }
  return l;
}

eng::Transform2D ForestPresentation::canvas_of(const Game& g) {
  return g.camera ? g.camera->get_canvas_transform() : eng::Transform2D();
}

ForestPresentation::ForestPresentation(PresentationLook l) : StagePresentation("Presentation"), look(std::move(l)) {}

// Defined here, where the types held by unique_ptr and only forward-declared in the header are
// complete.
ForestPresentation::~ForestPresentation() = default;

// --- Setup -------------------------------------------------------------------------------------------

void ForestPresentation::setup(LiveMain& host) {
  // 1.
  live = &host;
  Game* g = host.valid_game();
  game = g;
  // 2.
  read_files();
  // Leaving here keeps `volume` null, which update_ui, update_clip and shutdown test before they
  // touch anything built below.
  if (fallback || !g || !host.board) {
    make_polish(host);
    return;
  }
  // 3.
  volume = host.board->create_child<eng::Node3D>(look.volume);
  // Lifts the scene just clear of the plinth, which make_plinth_and_cards sets at y 0.02 with
  // height 0.058, so that its top is at 0.02 + 0.029 = 0.049.
  volume->transform.origin = {0.0f, 0.05f, 0.0f};
  take_grids();
  // 5.
  make_batches();
  // 6.
  if (look.stage == 1) {
    StageAdjustments::level12(*g);
  } else {
    StageAdjustments::level11(*g);
  }
  // 7.
  if (look.wafer_proxy) make_wafer_proxies(*g);
  // 8.
  make_background();
  // 9.
  make_plinth_and_cards();
  // 10.
  make_terrain_view();
  // 11.
  ghost_platforms = add_child(std::make_unique<GhostPlatforms>());
  ghost_platforms->setup(*this);
  // The caps belong to the game rather than to this node, so they are held weakly and restore_host
  // has to free them itself.
  if (look.stage != 1) passive_caps = g->add_child(std::make_unique<PassiveCaps>(g));  // goes with the stage host
  sync_platforms();
  // 12.
  update_clip();
  // 13.
  make_polish(host);
  // 14.
  set_compute_program(look.folder + "/compact_live.glsl");
  // 15. The QA remote of the run, made at its first binding of 1-1.
  if (look.stage == 0) QaDevice::create_for(host);
  // 16.
  eng::print_line(look.log_tag + " ENABLED thin_voxels=2,3,6 frames=" + std::to_string(config.meshes.size()) +
                  " single_backdrop=true scale=1 msaa=4");
}

// Used in both directions: setup passes the stage's program and restore_host passes
// GENERAL_COMPUTE. If the source can't be read, the effect keeps the program it has.
void ForestPresentation::set_compute_program(const std::string& path) {
  if (!live->mirror || !live->mirror->compact_effect) return;
  auto program = eng::Shader::read_source(live->get_tree()->os().files(), path);
  if (!program) {
    eng::print_line("[CONTENT] " + path + ": " + program.error() + "; the compaction keeps its program");
    return;
  }
  live->mirror->compact_effect->set_shader_file(std::move(program).value());
}

// On failure `fallback` is set and `config` stays at its defaults. setup then stops early, and
// sync_sprites and sync_background pass their work to the host's own versions.
void ForestPresentation::read_files() {
  const eng::Files& files = live->get_tree()->os().files();
  auto read = PresentationFiles::read(files, look.folder);
  if (!read) {
    eng::print_line("[CONTENT] " + read.error() + "; the generic mirror shows stage " + look.label);
    fallback = true;
    return;
  }
  config = std::move(read).value();
}

void ForestPresentation::take_grids() {
  // 3. Both grids keep their local transforms, so they rise with the volume.
  if (live->live_grid) {
    // The index has to be read before the reparent, because afterwards it would count the children
    // of `volume`. put_back uses it to restore the order on the board.
    live_grid_index_ = live->live_grid->get_index();
    live->live_grid->reparent(volume);
  }
  if (live->terrain_grid) {
    terrain_grid_index_ = live->terrain_grid->get_index();
    live->terrain_grid->reparent(volume);
  }
  // 4.
  const eng::Files& files = live->get_tree()->os().files();
  if (live->live_material) {
    kept_live_shader_ = live->live_material->shader;
    if (auto s = stage_shader(files, look.folder + "/live_voxel.glsl")) live->live_material->shader = s;
    // These voxels have no cached mesh whose instances could be scaled and placed, so their depth
    // and z reach the shader as parameters instead.
    const ObjectProfile& p = profile("procedural");
    live->live_material->set_param("visual_depth_voxels", p.thickness_voxels);
    live->live_material->set_param("visual_center_z", p.z);
    // Being in `materials` is what brings a material the clip box and its later updates.
    materials.push_back(live->live_material);
  }
  if (live->terrain_material) {
    kept_terrain_shader_ = live->terrain_material->shader;
    if (auto s = stage_shader(files, look.folder + "/terrain_voxel.glsl")) live->terrain_material->shader = s;
    materials.push_back(live->terrain_material);
  }
}

// Builds one batch per mesh in the manifest, keyed by the mesh's file name, which is the key
// sync_sprites gets from a sprite's frame. A mesh that fails to load gets no batch, and sprites
// showing that frame are then skipped.
void ForestPresentation::make_batches() {
  const eng::Files& files = live->get_tree()->os().files();
  // The cache's meshes carry their colours and surface settings; the stage's thin-voxel shader,
  // which takes clip_to_board, goes on each batch's copy of that material.
  const std::shared_ptr<eng::Shader> thin_voxel = stage_shader(files, look.folder + "/thin_voxel.glsl");
  int missing = 0;
  for (const PresentationFiles::MeshInfo& info : config.meshes) {
    auto mesh = eng::load_mesh(files, look.folder + "/cache/" + info.key);
    if (!mesh) {
      // One line for the first; the stage shows the rest.
      if (missing++ == 0) eng::print_line("[CONTENT] " + look.folder + "/cache/" + info.key + ": " + mesh.error());
      continue;
    }
    Batch b;
    b.kind = info.kind;
    b.thickness_voxels = info.thickness_voxels;
    b.mm = std::make_shared<eng::InstancedMesh>(std::move(mesh).value(), BATCH_CAPACITY, eng::InstancedMesh::Options{.use_colors = true});
    // Starts empty and hidden; sync_sprites sets the count and shows the node once a sprite uses
    // the mesh.
    b.mm->set_visible_instance_count(0);
    b.node = volume->create_child<eng::InstancedMeshInstance3D>("ThinVoxel_" + info.kind, b.mm);
    b.node->custom_aabb = BATCH_BOX;
    b.node->cast_shadow = false;
    b.node->visible = false;
    b.node->material_override = batch_material(*b.mm->mesh(), thin_voxel, profile(info.kind).clip_to_board);
    const std::shared_ptr<eng::Material3D>& material = b.node->material_override;
    materials.push_back(material);
    // Sync keeps pointers to the batches between frames. Map elements don't move when others are
    // added, so those pointers hold until shutdown clears the map.
    batches.emplace(info.key, std::move(b));
  }
  if (missing > 1) eng::print_line("[CONTENT] " + std::to_string(missing) + " meshes of " + look.folder + "/cache are missing");
}

std::shared_ptr<eng::Material3D> ForestPresentation::batch_material(const eng::Mesh& mesh, const std::shared_ptr<eng::Shader>& shader,
                                                                   float clip_to_board) {
  std::shared_ptr<eng::Material3D> material;
  if (!mesh.surfaces.empty() && mesh.surfaces.front().material) {
    // Works on a duplicate because clip_to_board and the shader are set per batch; writing them to
    // the mesh's own material would change it for whoever else uses that mesh.
    material = mesh.surfaces.front().material->duplicate();
  } else {
    material = std::make_shared<eng::Material3D>();
    material->shading = eng::Material3D::Shading::Lit;
    material->roughness = 0.8f;
  }
  if (shader) material->shader = shader;
  material->set_param("clip_to_board", clip_to_board);
  return material;
}

void ForestPresentation::make_wafer_proxies(Game& g) {
  if (!live->mirror) return;
  // Checked before any set piece is hidden. Hiding one without a mesh to stand in for it would
  // make it vanish from the stage.
  if (!config.sprites.count(WAFER_SIGNATURE)) {
    // Without its mesh the set piece stays in the 2D image.
    eng::print_line(std::string("[CONTENT] ") + look.folder + "/cache/manifest.json has no " + WAFER_SIGNATURE + "; the hollow wafer stays flat");
    return;
  }
  ForestArt& art = live->get_tree()->service<ForestArt>();
  for (int i = 0; i < static_cast<int>(g.get_child_count()); ++i) {
    auto* assembly = dynamic_cast<ClassicVisualAssembly*>(g.get_child(i));
    if (!assembly || assembly->fields.visual_renderer != "hollow_wafer") continue;
    std::unique_ptr<eng::Sprite2D> made = art.prop("hollow_wafer_r1");
    made->set_name(WAFER_PROXY);
    made->position = {assembly->fields.anchor().x + 240.0f, 238.0f};
    made->scale = {0.25f, 0.25f};
    // The proxy becomes a child of the assembly and not of the game, so the child list this loop
    // walks by index doesn't change.
    eng::Sprite2D* proxy = assembly->add_child(std::move(made));
    // The set piece leaves the 2D image; its proxy still counts as shown, so its mesh stands in.
    assembly->render_hidden = true;
    live->mirror->register_stand_in(*proxy, WAFER_SIGNATURE);
  }
}

void ForestPresentation::make_background() {
  // 1.
  background_view = live->create_child<eng::Viewport>("BackgroundView", 960, 540);
  background_view->transparent_bg = false;
  // Holds only until the first sync_background, which switches to Once and asks for one rendering
  // per sync.
  background_view->set_update_mode(eng::Viewport::UpdateMode::Always);
  background_root = background_view->create_child<eng::Node2D>("Design");
  // Children are placed in 480x270 units, the same as the canvas transform yields, and drawn at
  // twice that size: 480 * 2 = 960 and 270 * 2 = 540.
  background_root->scale = {2.0f, 2.0f};
  // 2.
  Game* g = game.get();
  // Takes over what is read once: centring, offset, horizontal flip and z order. Texture,
  // transform, modulate and visibility are refreshed by sync_background. The source is held weakly
  // because the game may free it first.
  auto copy_of = [this](eng::Sprite2D* source) {
    if (!source) return;
    auto* c = background_root->create_child<eng::Sprite2D>("SkyCopy");
    c->set_texture(source->texture());
    c->set_centered(source->centered());
    c->set_offset(source->offset());
    c->set_flip_h(source->flip_h());
    c->z_index = source->z_index;
    copies.push_back({source, c});
  };
  for (eng::Sprite2D* s : g->backdrops) copy_of(s);
  for (eng::Sprite2D* s : g->backdrop_overlays) copy_of(s);
  // 3. The stage's own skies, mipmapped (the copies are shown at a fraction of their size).
  ForestArt& art = live->get_tree()->service<ForestArt>();
  const eng::Files& files = live->get_tree()->os().files();
  for (const std::string& kind : look.skies) {
    std::shared_ptr<eng::Texture> source = art.tex(kind);
    if (!source || source->source_path().empty()) continue;
    auto mip = eng::Texture::load_decoded_on_upload(files, source->source_path(), {.filter = eng::TextureFilter::Nearest, .mipmaps = true});
    // Keyed by source path so that sync_background can find the replacement from whatever texture
    // the source shows at the time. A sky that fails to load has no entry and keeps its own
    // texture.
    if (mip) mip_textures[source->source_path()] = std::move(mip).value();
  }
  // 4.
  auto material = std::make_shared<eng::Material3D>();
  material->shading = eng::Material3D::Shading::Unshaded;
  material->albedo_texture = background_view->texture();
  material->texture_filter = eng::TextureFilter::Linear;
  material->shader = stage_shader(files, look.folder + "/backdrop.glsl");
  material->set_param("image", background_view->texture());
  background = volume->create_child<eng::MeshInstance3D>(look.backdrop, eng::make_quad_mesh({0.67f, 0.4f}));
  // The top edge is 0.19375 + 0.4 / 2 = 0.39375, which is 270 * P, the top of the source view. The
  // width of 0.67 is close to the 460 pixels between STRIP_LEFT and STRIP_RIGHT, 460 * P = 0.671.
  background->transform.origin = {0.0f, 0.19375f, profile("backdrop").z};
  background->material_override = material;
  background->cast_shadow = false;
  materials.push_back(material);
}

void ForestPresentation::make_plinth_and_cards() {
  // 1.
  if (live->plinth) {
    // Mesh and transform are stored before they are replaced, since restore_host has no other
    // source for them.
    kept_plinth_mesh_ = live->plinth->mesh;
    kept_plinth_transform_ = live->plinth->transform;
    live->plinth->mesh = eng::make_box_mesh({0.71f, 0.058f, 0.24f});
    live->plinth->transform.origin = {0.0f, 0.02f, -0.04f};
  }
  // 2.
  hud_view = live->create_child<eng::Viewport>("PlinthHudView", 2880, 192);
  hud_view->set_update_mode(eng::Viewport::UpdateMode::Always);
  // No safe insets: the painter's HUD strip is the whole 480x32 of design units it shows.
  hud_view->set_meta("qa_safe_insets", eng::Array{int64_t{0}, int64_t{0}, int64_t{0}, int64_t{0}});
  hud_view->set_meta("qa_physical_size", eng::Vec2{PlinthHud::WIDTH, PlinthHud::HEIGHT});
  hud = hud_view->add_child(std::make_unique<PlinthHud>(game.get(), look.label));
  // 480x32 design units times 6 fill the 2880x192 view exactly.
  hud->scale = {6.0f, 6.0f};
  // 3.
  hud_panel = _panel(*hud_view, {0.7f, 0.046667f}, {0.0f, 0.021f, 0.0804f}, "PlinthHud");
  // 4.
  hint_view = live->create_child<eng::Viewport>("HintCardView", HINT_VIEW_WIDTH, 360);
  hint_view->set_update_mode(eng::Viewport::UpdateMode::Always);
  hint_bg = hint_view->add_child(std::make_unique<eng::ColorRect>("HintPaper", HINT_PAPER));
  hint_bg->set_size({static_cast<float>(HINT_VIEW_WIDTH), 360.0f});
  hint_label = hint_view->add_child(std::make_unique<eng::Label>("HintText"));
  hint_label->set_position({28.0f, 12.0f});
  // 1200 - 2 * 28 = 1144 leaves equal margins left and right. set_hint measures with this same
  // width, so the two must change together.
  hint_label->set_size({1144.0f, 336.0f});
  hint_label->set_autowrap(true);
  hint_label->vertical_alignment = eng::VAlign::Top;
  if (const Prefs* prefs = Prefs::instance(); prefs && prefs->font) hint_label->add_theme_font_override("font", prefs->font);
  hint_label->add_theme_font_size_override("font_size", 56.0f);
  hint_label->add_theme_color_override("font_color", HINT_INK);
  // 5.
  hint_panel = _panel(*hint_view, {HINT_WIDTH, 0.0726f}, {-0.192f, 0.4f, profile("backdrop").z + 0.001f}, "HintCard");
  hint_panel->visible = false;
  // The card's texts: the packaged controller bodies, 1-2 with its own exceptions.
  QuestHints::Table bodies = QuestHints::read(live->get_tree()->os().files());
  if (look.stage == 1) {
    hints = std::make_unique<QuestHints15>(std::move(bodies));
  } else {
    hints = std::make_unique<QuestHints>(std::move(bodies));
  }
}

void ForestPresentation::make_terrain_view() {
  // 1.
  terrain_view = live->create_child<eng::Viewport>("TerrainView", 480, 270);
  terrain_view->transparent_bg = true;
  terrain_view->set_texture_filter(eng::TextureFilter::Nearest);
  // The view is rendered on request; sync_terrain asks for it after placing the canvas.
  terrain_view->set_update_mode(eng::Viewport::UpdateMode::Once);
  terrain_canvas = terrain_view->add_child(std::make_unique<TerrainCanvas>(game.get()));
  terrain_canvas->bridges = look.stage == 1;
  // 2.
  if (look.stage == 1) {
    dynamic_floors = std::make_unique<DynamicFloors15>();
    dynamic_floors->setup(*this);
  }
  // 3.
  if (live->terrain_material) live->terrain_material->set_param("source_view", terrain_view->texture());
}

void ForestPresentation::sync_terrain() {
  Game* g = game.get();
  if (!g || !terrain_canvas) return;
  // 1.
  if (dynamic_floors) dynamic_floors->sync();
  // 2.
  const eng::Transform2D canvas = ForestPresentation::canvas_of(*g);
  // Position, rotation and axis lengths are taken from the canvas transform separately, so a skew
  // in it would be lost.
  terrain_canvas->position = canvas.origin;
  terrain_canvas->rotation = canvas.rotation();
  terrain_canvas->scale = {canvas.x.length(), canvas.y.length()};
  terrain_canvas->queue_redraw();
  terrain_view->request_update();
  // 3. Each solid's visible part, in stage coordinates; none outside the strip.
  auto* grid = static_cast<eng::InstancedMeshInstance3D*>(live->terrain_grid);
  if (!grid || !grid->instances) return;
  // Only the translation is used for the solids' rectangles, so they match the view as long as the
  // canvas is neither scaled nor rotated.
  const eng::Vec2 offset = canvas.origin;
  // Instance i belongs to solid i. The smaller count keeps both lookups in range when the two
  // lists differ in length.
  const int n = std::min(grid->instances->instance_count(), static_cast<int>(g->data.solids.size()));
  for (int i = 0; i < n; ++i) {
    const eng::Rect2 screen = ForestPresentation::visible_part(g->data.solids[static_cast<size_t>(i)], offset);
    // The colour is just a carrier for four floats: x, y, width and height. Subtracting the offset
    // turns the clipped rectangle back into stage coordinates.
    grid->instances->set_instance_custom_data(
        i, eng::Color(screen.position.x - offset.x, screen.position.y - offset.y, screen.size.x, screen.size.y));
  }
}

// Shifts the solid into the view and cuts it to x 10 to 470 and y 0 to 270. A solid at x 0, 100
// wide, with offset -50 runs from -50 to 50 and is cut to 10 to 50, so 40 wide; sync_terrain
// stores its x as 10 + 50 = 60.
eng::Rect2 ForestPresentation::visible_part(const eng::Rect2& solid, eng::Vec2 offset) {
  const float x0 = std::max(solid.position.x + offset.x, STRIP_LEFT), x1 = std::min(solid.position.x + solid.size.x + offset.x, STRIP_RIGHT);
  const float y0 = std::max(solid.position.y + offset.y, 0.0f), y1 = std::min(solid.position.y + solid.size.y + offset.y, 270.0f);
  // A solid that only touches the strip's edge ends up here too. It keeps its shifted position,
  // and the zero size marks it as not visible.
  if (x1 <= x0 || y1 <= y0) return {{solid.position.x + offset.x, solid.position.y + offset.y}, {0.0f, 0.0f}};
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}

void ForestPresentation::sync_platforms() {
  if (ghost_platforms) ghost_platforms->sync();
  if (PassiveCaps* caps = passive_caps.get()) caps->queue_redraw();
}

// The quad hangs on the board and not on `volume`, so hiding or freeing `volume` doesn't affect
// it; update_ui and restore_host handle each panel separately. Its material isn't put in
// `materials` and gets no clip box.
eng::MeshInstance3D* ForestPresentation::_panel(eng::Viewport& view, eng::Vec2 size, eng::Vec3 position, const std::string& name) {
  auto* quad = live->board->create_child<eng::MeshInstance3D>(name, eng::make_quad_mesh(size));
  quad->transform.origin = position;
  auto material = std::make_shared<eng::Material3D>();
  material->shading = eng::Material3D::Shading::Unshaded;
  material->albedo_texture = view.texture();
  material->texture_filter = eng::TextureFilter::Nearest;
  quad->material_override = material;
  quad->cast_shadow = false;
  return quad;
}

void ForestPresentation::add_material(const std::shared_ptr<eng::Material3D>& material) {
  materials.push_back(material);
  if (!clip_transform) return;
  // The transform is that of `volume`, so its inverse takes world points into the volume's space,
  // where clip_min and clip_max are compared.
  const eng::Transform3D inverse = clip_transform->affine_inverse();
  material->set_param("clip_world_to_board_x", inverse.basis.x);
  material->set_param("clip_world_to_board_y", inverse.basis.y);
  material->set_param("clip_world_to_board_z", inverse.basis.z);
  material->set_param("clip_world_to_board_origin", inverse.origin);
  material->set_param("clip_min", config.clip_min);
  material->set_param("clip_max", config.clip_max);
  material->set_param("edge_transition", config.edge_transition);
}

// --- Syncs ----------------------------------------------------------------------------------------------

void ForestPresentation::sync_sprites() {
  Game* g = game.get();
  if (fallback) {
    live->_sync_sprites();
    return;
  }
  if (!g || !live->mirror) return;
  LiveMirror& mirror = *live->mirror;
  // 1.
  for (auto& [name, b] : mirror.sprite_batches) b.node->visible = false;
  // 2.
  for (Batch* b : active) b->count = 0;
  std::vector<Batch*>& used = used_;
  used.clear();
  // 3.
  eng::Rect2 world = g->city_visible_rect();
  // Grows the visible area by 16 on each side. This test only discards sprites with fixed bounds
  // early; the exact test against the strip follows below.
  world = {world.position - eng::Vec2{16, 16}, world.size + eng::Vec2{32, 32}};
  const eng::Rect2 strip{{STRIP_LEFT, 0}, {STRIP_RIGHT - STRIP_LEFT, 270}};
  const eng::Transform2D canvas = ForestPresentation::canvas_of(*g);
  // 4.
  for (const LiveMirror::RegisteredSprite& r : mirror.sprites) {
    eng::Sprite2D* s = r.source.get();
    // a.
    if (!s || s->is_queued_for_deletion()) continue;
    if (r.static_bounds && !overlaps(*r.static_bounds, world)) continue;
    if (!s->is_visible_in_tree()) continue;
    auto info_it = config.sprites.find(r.signature);
    if (info_it == config.sprites.end()) continue;
    // b.
    const eng::Transform2D t = canvas * s->get_global_transform();
    const eng::Rect2 rect = s->get_rect();
    const eng::Rect2 bounds = t.xform_rect(rect);
    if (!overlaps(bounds, strip)) continue;
    // c.
    const PresentationFiles::SpriteInfo& info = info_it->second;
    const ObjectProfile& p = profile(info.kind);
    // d.
    float opacity = 1.0f;
    if (p.whole_object_edge_fade) {
      // The distance from the nearer side of the strip to the sprite's bounds, negative once they
      // cross it. At 5 pixels the opacity is 0.5, and at 0 or less the sprite is skipped, so such
      // an object is never shown cut off.
      const float edge = std::min(bounds.position.x - STRIP_LEFT, STRIP_RIGHT - (bounds.position.x + bounds.size.x));
      opacity = smoothstep(0.0f, 10.0f, edge);
      if (opacity <= 0.0f) continue;
    }
    // e.
    const std::string& key = info.key_at(s->frame());
    if (key.empty()) continue;
    auto batch_it = batches.find(key);
    if (batch_it == batches.end()) continue;
    Batch& b = batch_it->second;
    // f.
    if (b.count >= BATCH_CAPACITY) {
      ++capacity_errors;
      eng::log_error(CAPACITY_ERROR);
      continue;
    }
    // Must come before the count is raised: a count of 0 marks the batch's first sprite, so each
    // batch enters the list once.
    if (b.count == 0 && std::find(used.begin(), used.end(), &b) == used.end()) used.push_back(&b);
    // g.
    eng::Vec2 pos = t.xform(rect.position);
    // A flip starts from the opposite edge and, further down, reverses the axis, so the mesh is
    // mirrored in place. For a rect from -8 to 8 the start moves from -8 to 8 and the mesh runs
    // back to -8.
    if (s->flip_h()) pos += t.x * rect.size.x;
    if (s->flip_v()) pos += t.y * rect.size.y;
    // h.
    const float f = 1.0f / info.sample;
    // Source pixels count downwards and the board upwards, hence the changed signs. An unrotated
    // sprite whose scale equals info.sample gets the plain axes (1, 0, 0) and (0, 1, 0).
    eng::Vec3 x{t.x.x * f, -t.x.y * f, 0.0f}, y{-t.y.x * f, t.y.y * f, 0.0f};
    if (s->flip_h()) x = -x;
    if (s->flip_v()) y = -y;
    // Scales the mesh from the depth it was built with to the one its profile asks for: 3 voxels
    // from a mesh of 6 gives 0.5. Without extrusion it is pressed almost flat, but not to 0, which
    // would leave the transform without an inverse.
    const float d = p.extrude ? p.thickness_voxels / b.thickness_voxels : 0.001f;
    // i.
    const eng::Vec3 origin{(pos.x - 240.0f) * P, (270.0f - pos.y) * P, p.z + static_cast<float>(s->get_index()) * look.sibling_step};
    // j.
    eng::Color colour = SpriteInstance::color(*s);
    colour.a *= opacity;
    // k.
    b.mm->set_instance_transform(b.count, eng::Transform3D(eng::Basis(x, y, {0.0f, 0.0f, d}), origin));
    b.mm->set_instance_color(b.count, colour);
    ++b.count;
  }
  // 5.
  for (Batch* b : active) {
    if (std::find(used.begin(), used.end(), b) != used.end()) continue;
    b->mm->set_visible_instance_count(0);
    b->node->visible = false;
  }
  for (Batch* b : used) {
    b->mm->set_visible_instance_count(b->count);
    b->node->visible = true;
  }
  // Remembers this sync's batches for the next one. Swapping lets both vectors keep their storage
  // instead of allocating each frame.
  active.swap(used);
}

void ForestPresentation::sync_background() {
  if (fallback) {
    live->_sync_background();
    return;
  }
  Game* g = game.get();
  if (!g || !live->mirror) return;
  // 1.
  for (eng::MeshInstance3D* n : live->mirror->background_nodes) n->visible = false;
  // 2.
  const eng::Transform2D canvas = ForestPresentation::canvas_of(*g);
  for (Copy& c : copies) {
    // The source may have been freed since setup; its copy then stays hidden.
    eng::Sprite2D* source = c.source.get();
    if (!source) {
      c.copy->visible = false;
      continue;
    }
    const std::shared_ptr<eng::Texture>& tex = source->texture();
    auto mip = tex ? mip_textures.find(tex->source_path()) : mip_textures.end();
    // Looked up on each sync because the source can change its texture. Without a mipmapped
    // version the source's own texture is shown.
    c.copy->set_texture(mip != mip_textures.end() ? mip->second : tex);
    const eng::Transform2D t = canvas * source->get_global_transform();
    c.copy->position = t.origin;
    c.copy->rotation = t.rotation();
    c.copy->scale = {t.x.length(), t.y.length()};
    c.copy->modulate = source->modulate;
    c.copy->visible = source->is_visible_in_tree();
  }
  // 3.
  background_view->set_update_mode(eng::Viewport::UpdateMode::Once);
  background_view->request_update();
  // 4.
  sync_terrain();
  sync_platforms();
  // 5.
  update_clip();
}

// --- UI -----------------------------------------------------------------------------------------------

std::string ForestPresentation::quest_hint(const std::string& key) const {
  // The hint under the controller buttons that work it.
  const Prefs* prefs = Prefs::instance();
  // Without preferences there is no text table, so the bare key is shown; without card texts the
  // plain hint text is used.
  if (!prefs) return key;
  if (!hints) return prefs->text("hint_" + key);
  return hints->card(*prefs, key, ContextHints::CATALOG);
}

void ForestPresentation::set_hint(const std::string& text) {
  ++hint_layouts;
  // 1.
  hint_label->set_text(text);
  // Back to full height before measuring, because the previous call left the label at the height
  // of its own text.
  hint_label->set_size({1144.0f, 336.0f});
  const int lines = text.empty() ? 0 : hint_label->get_line_count();
  // Two lines of 70 give 140 + 64 = 204 pixels. One such line gives 134 and is raised to the
  // minimum of 160, as is an empty text.
  const int height = std::max(HINT_MIN_HEIGHT, static_cast<int>(std::ceil(static_cast<float>(lines) * hint_label->get_line_height() + 64.0f)));
  // 2.
  hint_view->set_size(HINT_VIEW_WIDTH, height);
  hint_bg->set_size({static_cast<float>(HINT_VIEW_WIDTH), static_cast<float>(height)});
  hint_label->set_size({1144.0f, static_cast<float>(height - 40)});
  // 3.
  hint_height_m = HINT_WIDTH * static_cast<float>(height) / static_cast<float>(HINT_VIEW_WIDTH);
  hint_panel->mesh = eng::make_quad_mesh({HINT_WIDTH, hint_height_m});
  // Keeps the top edge fixed while the card grows downwards. At 204 pixels the card is 0.242 * 204
  // / 1200 = 0.0411 high and its centre is at 0.43175 - 0.0206 = 0.4112.
  hint_panel->transform.origin.y = HINT_TOP - hint_height_m / 2.0f;
}

void ForestPresentation::update_ui(bool playing) {
  if (fallback || !volume) return;
  // 1.
  volume->visible = playing;
  hud_panel->visible = playing;
  if (!playing) {
    // 3.
    hint_panel->visible = false;
    update_clip();
    return;
  }
  // 2.
  if (live->hud_panel) live->hud_panel->visible = false;
  if (live->xr_on && live->menu_composition) live->menu_composition->visible = false;
  std::string text;
  if (Game* g = game.get()) {
    // A contextual hint takes precedence; the toast shows only when there is none.
    if (g->contextual_hints && !g->contextual_hints->current.empty()) {
      text = quest_hint(g->contextual_hints->current);
    } else if (g->toast_time > 0.0) {
      text = g->toast_text;
    }
  }
  // A new layout measures the text, resizes the view and builds a new mesh, so it is done only
  // when the text changes. last_hint starts empty, matching the hidden card.
  if (text != last_hint) {
    set_hint(text);
    last_hint = text;
  }
  hint_panel->visible = !text.empty();
  // 4.
  update_clip();
}

void ForestPresentation::update_clip() {
  if (!volume || !volume->is_inside_tree()) return;
  const eng::Transform3D now = volume->get_global_transform();
  // A board at rest costs one comparison per call instead of parameters for each material.
  if (clip_transform && *clip_transform == now) return;
  clip_transform = now;
  // add_material appends to `materials`, so the list is moved out first; appending to the vector
  // being walked would invalidate the loop. clip_transform is already set, so each call also sends
  // the box.
  const std::vector<std::shared_ptr<eng::Material3D>> all = std::move(materials);
  materials.clear();
  for (const auto& m : all) add_material(m);
}

// --- Shutdown -----------------------------------------------------------------------------------------

void ForestPresentation::shutdown() {
  // 1.
  if (shut_ || !live) return;
  shut_ = true;
  // 2.
  StagePresentation::shutdown();
  // Without `volume` setup stopped before it changed the host, so there is nothing to give back.
  if (!fallback && volume) restore_host();
  // 9.
  batches.clear();
  active.clear();
  used_.clear();
  materials.clear();
  copies.clear();
  mip_textures.clear();
}

void ForestPresentation::put_back(eng::Node& grid, size_t index) {
  grid.reparent(live->board);
  // The reparented grid counts among the children, so count - 1 is the last valid place; a stored
  // index beyond it is cut to that.
  live->board->move_child(&grid, std::min(index, live->board->get_child_count() - 1));
}

void ForestPresentation::restore_host() {
  // 3.
  set_compute_program(GENERAL_COMPUTE);
  // 4.
  if (live->terrain_material && live->source_view) live->terrain_material->set_param("source_view", live->source_view->texture());
  // 6. (The terrain view goes with the views below.)
  if (PassiveCaps* caps = passive_caps.get()) caps->queue_free();
  passive_caps.reset();
  if (ghost_platforms) ghost_platforms->queue_free();
  ghost_platforms = nullptr;
  dynamic_floors.reset();
  // The canvas is a child of terrain_view and is freed with it; only the pointer is dropped here.
  terrain_canvas = nullptr;
  // 5. Back in their places among the board's children, the nearer the front first.
  const bool live_first = live_grid_index_ < terrain_grid_index_;
  for (eng::Node* grid : {live_first ? live->live_grid : live->terrain_grid, live_first ? live->terrain_grid : live->live_grid}) {
    if (grid) put_back(*grid, grid == live->live_grid ? live_grid_index_ : terrain_grid_index_);
  }
  // 7.
  if (live->live_material && kept_live_shader_) live->live_material->shader = kept_live_shader_;
  if (live->terrain_material && kept_terrain_shader_) live->terrain_material->shader = kept_terrain_shader_;
  if (live->plinth && kept_plinth_mesh_) {
    live->plinth->mesh = kept_plinth_mesh_;
    live->plinth->transform = kept_plinth_transform_;
  }
  // 8.
  for (eng::Node* n : std::initializer_list<eng::Node*>{volume, hud_panel, hint_panel, hud_view, hint_view, background_view, terrain_view}) {
    if (n) n->queue_free();
  }
  volume = nullptr;
  hud_panel = hint_panel = background = nullptr;
  hud_view = hint_view = background_view = terrain_view = nullptr;
  hud = nullptr;
  hint_label = nullptr;
  hint_bg = nullptr;
}

}  // namespace noralune
