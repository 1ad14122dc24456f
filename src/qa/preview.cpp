/*
 * Shows a small diorama of cached meshes on a table in a plain studio, with camera views chosen by
 * number key or by name. enter_tree() reads the options, builds the studio and its camera, then
 * loads the diorama. With --shots, process() steps through phases: each view is saved in turn,
 * then an unlit picture of the diorama, and the program quits. Each picture waits for fresh
 * frames, and a failed save shows in the exit code.
 */
#include "src/qa/preview.hpp"

#include <cmath>

#include "engine/core/input_event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_map.hpp"
#include "engine/input/keys.hpp"
#include "engine/io/files.hpp"
#include "engine/os/os.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/camera_3d.hpp"
#include "engine/render3d/directional_light_3d.hpp"
#include "engine/render3d/instanced_mesh.hpp"
#include "engine/render3d/instanced_mesh_instance_3d.hpp"
#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/mesh.hpp"
#include "engine/render3d/mesh_file.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/render3d/primitive_meshes.hpp"
#include "engine/render3d/renderer_3d.hpp"
#include "src/qa/preview_cache_manifest.hpp"

namespace noralune {

namespace {

using eng::Color;
using eng::Vec3;

constexpr const char* SHOT_PREFIX = "a_1-1_";

// The studio's boxes other than the table's legs, in the order they are built.
struct StudioBox {
  const char* name;
  Vec3 size;
  Vec3 centre;
  const char* colour;  // nullptr: the wood
  float roughness;
};
// Sizes and centres are in metres and fit together. The table's top is at -0.034 + 0.021 = -0.013,
// exactly the plinth's underside at -0.007 - 0.006, so moving one means moving the other.
constexpr StudioBox STUDIO[] = {
    {"PreviewTable", {1.55f, 0.042f, 1.12f}, {0, -0.034f, 0.05f}, nullptr, 0.78f},
    {"StudioFloor", {12, 0.03f, 12}, {0, -0.765f, 0}, "424a4d", 0.8f},
    {"RearWall", {12, 4, 0.03f}, {0, 1, -2.4f}, "697270", 0.8f},
    {"DioramaPlinth", {0.716f, 0.012f, 0.23f}, {0, -0.007f, -0.044f}, "3f294a", 0.55f},
    {"PlinthFrontLine", {0.69f, 0.0015f, 0.0015f}, {0, -0.003f, 0.07f}, "e9abcf", 0.45f},
};
constexpr Vec3 LEG_SIZE{0.035f, 0.69f, 0.035f};
constexpr float LEG_X[] = {-0.64f, 0.64f};
constexpr float LEG_Z[] = {-0.36f, 0.43f};
constexpr float LEG_Y = -0.4f;

struct CameraView {
  const char* name;
  bool orthogonal;
  Vec3 at;
  Vec3 looking_at;
  float size_or_fov;  // metres high (orthogonal) or degrees
};
// The last one also serves every name not listed.
constexpr CameraView CAMERA_VIEWS[] = {
    {"front", true, {0, 0.197f, 1}, {0, 0.197f, 0}, 0.83f},
    {"detail", false, {0.38f, 0.41f, 0.65f}, {-0.09f, 0.14f, -0.035f}, 38},
    {"tabletop", false, {0.52f, 0.52f, 0.96f}, {0, 0.17f, -0.035f}, 42},
};

// The board's area as the audit frames it: one picture pixel per source pixel (0.7 / 480 m).
constexpr float AUDIT_SIZE = 0.39375f;
// The height is half of AUDIT_SIZE, so the picture covers y from 0 to 0.39375, which is 270 source
// pixels.
constexpr Vec3 AUDIT_AT{0, 0.196875f, 1};
constexpr Vec3 AUDIT_LOOKING_AT{0, 0.196875f, 0};

std::string number_text(double v) {
  // The bound keeps the cast within range and sends infinity and NaN to the other branch. 3.0
  // becomes "3", 2.5 becomes "2.500000".
  if (std::abs(v) < 1e15 && v == std::floor(v)) return std::to_string(static_cast<long long>(v));
  return std::to_string(v);
}

// The material of a diorama child's first surface, or nullptr.
const eng::Material3D* first_surface_material(const eng::Node& child) {
  // The pointer returned belongs to the mesh, so it is good only as long as the mesh keeps that
  // material.
  const eng::Mesh* mesh = nullptr;
  if (const auto* many = dynamic_cast<const eng::InstancedMeshInstance3D*>(&child); many && many->instances) {
    mesh = many->instances->mesh().get();
  } else if (const auto* one = dynamic_cast<const eng::MeshInstance3D*>(&child)) {
    mesh = one->mesh.get();
  }
  return mesh && !mesh->surfaces.empty() ? mesh->surfaces[0].material.get() : nullptr;
}

}  // namespace

void Preview::enter_tree() {
  read_options();
  get_tree()->service<eng::Renderer3D>().set_msaa_samples(4);
  build_studio();
  load_diorama();
  // Deferred so that the capture begins after this call has finished setting up the scene.
  if (shots) call_deferred([this] { capture_views(); });
}

void Preview::read_options() {
  const eng::Os& os = get_tree()->os();
  for (const std::string& arg : os.user_args()) {
    if (arg == "--shots") shots = true;
    // The prefix is 6 characters long, so "--out=pics" leaves "pics". If given twice, the last one
    // counts.
    if (arg.rfind("--out=", 0) == 0) out = arg.substr(6);
  }
}

std::shared_ptr<eng::Material3D> Preview::material(Color colour, float roughness) {
  auto m = std::make_shared<eng::Material3D>();
  m->albedo = colour;
  m->roughness = roughness;
  return m;
}

eng::MeshInstance3D* Preview::box(const std::string& name, Vec3 size, Vec3 position, std::shared_ptr<eng::Material3D> mat) {
  auto* node = create_child<eng::MeshInstance3D>(name, eng::make_box_mesh(size));
  node->transform.origin = position;
  node->material_override = std::move(mat);
  return node;
}

std::shared_ptr<eng::Material3D> Preview::wood() {
  auto m = material(Color(0.42f, 0.27f, 0.15f), 0.78f);
  m->diffuse = eng::Material3D::Diffuse::Burley;
  auto shader = eng::Shader::load(get_tree()->os().files(), WOOD_SHADER);
  if (shader) {
    // The brown set above stays in place if the shader cannot be loaded, so the table is drawn
    // either way.
    m->shader = std::move(shader).value();
  } else {
    eng::print_line(std::string("[CONTENT] ") + WOOD_SHADER + ": " + shader.error() + "; the table is plain brown");
  }
  return m;
}

void Preview::build_studio() {
  eng::Renderer3D& world = get_tree()->service<eng::Renderer3D>();
  world.environment.background = Color::hex("30383d");
  world.environment.ambient_color = Color::hex("e6edff");
  world.environment.ambient_energy = 0.72f;
  // The renderer adds no reflected light and maps tones linearly: nothing more to switch off.

  auto* sun = create_child<eng::DirectionalLight3D>("Sun");
  sun->color = Color::hex("fff1dc");
  sun->energy = 0.75f;
  sun->shadow_enabled = true;
  sun->shadow_max_distance = 4.0f;
  sun->transform = eng::Transform3D::looking_at({-0.7f, 1.2f, 1.2f}, {0, 0, 0});

  std::shared_ptr<eng::Material3D> table = wood();
  for (const StudioBox& b : STUDIO) {
    box(b.name, b.size, b.centre, b.colour ? material(Color::hex(b.colour), b.roughness) : table);
    // Having no colour is what marks the table, so a second entry without one would build a second
    // set of legs.
    if (b.colour) continue;
    // The table's four legs follow it.
    auto legs = material(Color::hex("282b30"), 0.6f);
    for (float x : LEG_X) {
      for (float z : LEG_Z) box("TableLeg", LEG_SIZE, {x, LEG_Y, z}, legs);
    }
  }

  camera_ = create_child<eng::Camera3D>("PreviewCamera");
  camera_->near = 0.01f;
  camera_->far = 20.0f;
  camera_->fov = 42.0f;
  camera_->make_current();
  // Needs camera_, which set_view() uses unchecked.
  set_view("tabletop");
}

void Preview::load_diorama() {
  // Created before anything can fail, because start_audit() walks its children even when no mesh
  // was loaded.
  diorama_ = create_child<eng::Node3D>("Diorama");
  const eng::Files& files = get_tree()->os().files();
  auto manifest = PreviewCacheManifest::load(files);
  if (!manifest) {
    eng::print_line(std::string("[CONTENT] preview mesh cache: cannot read ") + PreviewCacheManifest::PATH + " (" + manifest.error() +
                    "); the table stays empty");
    manifest = PreviewCacheManifest{};
  }
  for (const PreviewCacheManifest::Entry& e : manifest->entries) {
    if (e.places.empty()) continue;
    auto mesh = eng::load_mesh(files, PreviewCacheManifest::mesh_path(e.key));
    if (!mesh) {
      eng::print_line("[CONTENT] preview mesh cache: the mesh of '" + e.key + "' cannot be read (" + mesh.error() + "); skipped");
      continue;
    }
    const int count = static_cast<int>(e.places.size());
    // Each mesh becomes one node that draws all its places: a key with 300 places gives one child
    // with 300 transforms. The places hold positions only, with no turn or scale.
    auto instances = std::make_shared<eng::InstancedMesh>(std::move(mesh).value(), count, eng::InstancedMesh::Options{});
    for (int i = 0; i < count; ++i) {
      const PreviewCacheManifest::Place& at = e.places[static_cast<size_t>(i)];
      instances->set_instance_transform(i, eng::Transform3D::translated({at[0], at[1], at[2]}));
    }
    diorama_->create_child<eng::InstancedMeshInstance3D>("Voxel_" + e.key, std::move(instances));
  }
  // These totals come from the manifest, so a mesh skipped above is still counted.
  eng::print_line("V2_PREVIEW_READY width=0.70m unique_meshes=" + number_text(manifest->total_unique_meshes) +
                  " instances=" + number_text(manifest->total_instances) + " runtime_mesh_generation=false");
}

void Preview::set_view(std::string_view view) {
  // An unlisted name such as "side" falls back to "tabletop", and view_ records that name, so the
  // saved file is named after the view really shown.
  const CameraView* chosen = &CAMERA_VIEWS[std::size(CAMERA_VIEWS) - 1];
  for (const CameraView& v : CAMERA_VIEWS) {
    if (view == v.name) chosen = &v;
  }
  view_ = chosen->name;
  if (chosen->orthogonal) {
    camera_->projection = eng::Camera3D::ProjectionType::Orthographic;
    camera_->size = chosen->size_or_fov;
  } else {
    camera_->projection = eng::Camera3D::ProjectionType::Perspective;
    camera_->fov = chosen->size_or_fov;
  }
  camera_->transform = eng::Transform3D::looking_at(chosen->at, chosen->looking_at);
}

void Preview::unhandled_input(eng::InputEvent& ev) {
  if (get_tree()->service<eng::InputMap>().is_action_pressed(ev, "ui_cancel")) {
    ev.handled = true;
    get_tree()->quit(0);
    return;
  }
  if (ev.type != eng::InputEventType::Key || !ev.pressed || ev.echo) return;
  // Counts from the 1 key, so 1 picks VIEWS[0]. Keys outside the list give an index that is
  // refused below.
  const int index = ev.physical_key - eng::Key::NUM_1;
  if (index < 0 || index >= static_cast<int>(std::size(VIEWS))) return;
  set_view(VIEWS[index]);
  ev.handled = true;
}

std::string Preview::out_file(const std::string& name) const {
  return out.empty() || out.back() == '/' ? out + name : out + "/" + name;
}

void Preview::capture_views() {
  // Only the first call starts a capture; the phase never returns to Idle.
  if (phase_ != Phase::Idle) return;
  if (eng::Status made = get_tree()->os().files().make_dirs(out); !made) {
    eng::log_error("preview: cannot make the output folder '" + out + "': " + made.error() + "; nothing is saved");
    failed_ = true;
    finish();
    return;
  }
  phase_ = Phase::Views;
  shot_ = 0;
  set_view(VIEWS[0]);
  wait_ = VIEW_WAIT_FRAMES;
}

void Preview::process(double) {
  if (phase_ == Phase::Views) step_views();
  else if (phase_ == Phase::Audit) step_audit();
}

// First counts down wait_ calls, then asks for one more drawn frame, so the picture cannot predate
// the change. With wait_ at 2 and 40 frames drawn on the second call, it stays false until the
// count reaches 41. Each phase passes its own counter, so wait_ must be set again whenever the
// view or the counter changes.
bool Preview::waited(uint64_t drawn) {
  if (wait_ > 0) {
    if (--wait_ == 0) drawn_mark_ = drawn;
    return false;
  }
  return drawn > drawn_mark_;
}

void Preview::step_views() {
  eng::Renderer& renderer = get_tree()->service<eng::Renderer>();
  if (!waited(renderer.frames_drawn())) return;
  const std::string file = out_file(SHOT_PREFIX + view_ + ".png");
  const eng::Status s = renderer.save_png(file);
  // A failed save does not stop the sequence; the next view is still tried.
  saved(file, s ? "" : s.error(), "V2_SHOT " + view_);
  if (++shot_ < static_cast<int>(std::size(VIEWS))) {
    set_view(VIEWS[shot_]);
    wait_ = VIEW_WAIT_FRAMES;
  } else {
    start_audit();
  }
}

void Preview::start_audit() {
  // The lit materials are replaced for good, which is why this runs only after the last view is
  // saved. Transparency is carried over from the mesh's first surface, so see-through parts do not
  // turn solid.
  for (const auto& child : diorama_->children()) {
    auto* visual = dynamic_cast<eng::VisualInstance3D*>(child.get());
    if (!visual) continue;
    auto unlit = std::make_shared<eng::Material3D>();
    unlit->shading = eng::Material3D::Shading::Unshaded;
    if (const eng::Material3D* own = first_surface_material(*visual)) unlit->transparency = own->transparency;
    visual->material_override = std::move(unlit);
  }
  audit_ = create_child<eng::Viewport>("PixelAudit", AUDIT_WIDTH, AUDIT_HEIGHT);
  audit_->use_3d = true;
  audit_->set_update_mode(eng::Viewport::UpdateMode::Always);
  auto* eye = audit_->create_child<eng::Camera3D>("AuditCamera");
  eye->projection = eng::Camera3D::ProjectionType::Orthographic;
  eye->size = AUDIT_SIZE;
  eye->near = 0.01f;
  eye->far = 5.0f;
  eye->transform = eng::Transform3D::looking_at(AUDIT_AT, AUDIT_LOOKING_AT);
  eye->make_current();
  // Set once audit_ exists, since step_audit() uses it unchecked.
  phase_ = Phase::Audit;
  wait_ = AUDIT_WAIT_FRAMES;
}

void Preview::step_audit() {
  if (!waited(audit_->draw_count())) return;
  const std::string file = out_file(AUDIT_FILE);
  const eng::Status s = audit_->save_png(file);
  saved(file, s ? "" : s.error(), "V2_PIXEL_AUDIT_CAPTURED");
  finish();
}

void Preview::saved(const std::string& file, const std::string& error, const std::string& line) {
  // An empty error means success. failed_ is never cleared, so one lost picture makes the exit
  // code EXIT_SAVE_FAILED even if the later ones are saved.
  if (!error.empty()) {
    eng::log_error("preview: cannot save " + file + ": " + error);
    failed_ = true;
    return;
  }
  eng::print_line(line);
}

void Preview::finish() {
  // Done matches neither branch in process(), so nothing more is captured if further updates come
  // before the program ends.
  phase_ = Phase::Done;
  get_tree()->quit(failed_ ? EXIT_SAVE_FAILED : 0);
}

}  // namespace noralune
