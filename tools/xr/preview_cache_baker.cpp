// The preview cache baker: the mesh cache of the diorama preview (content/v2/cache/), the first
// screen of stage 1-1 as the mixed-reality board shows it, made from the frame meshes of the live
// cache (content/v2/live_cache/, baked before it).
//
//   preview_cache_baker --content DIR --out DIR [--stamp FILE]
//
// It builds stage 1-1 as the game does (its stage host, one frame, the camera at the start) and
// takes what stands on the first screen:
// - every sprite the board mirrors (one whose sheet the live cache lists, showing a whole
//   frame, no backdrop, no material of its own): its frame mesh, turned and scaled as the sprite
//   is drawn and tinted by its modulate, at the place the board gives it (SpriteInstance), so a
//   placement is a translation only. Meshes of the same frame drawn the same way are one key;
//   its placements are its instances.
// - every solid of the level that reaches the screen: a cake slab with a frosted top, cut to
//   the screen, 24 P deep behind the sprites; slabs of one size share a key.
// Keys are plain file names in the output folder. manifest.json holds `instances` (key -> list
// of [x, y, z] in metres, the board's frame), `total_unique_meshes` and `total_instances`. Files
// whose bytes are the same are left untouched, and meshes no longer listed are removed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "engine/os/os.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render3d/mesh.hpp"
#include "engine/render3d/mesh_file.hpp"
#include "engine/render3d/primitive_meshes.hpp"
#include "src/classic/game.hpp"
#include "src/classic/stage_legacy_adapter.hpp"
#include "src/game_scenes.hpp"
#include "src/xr/live_cache_manifest.hpp"
#include "src/xr/live_mirror.hpp"
#include "src/xr/sprite_instance.hpp"

namespace {

namespace fs = std::filesystem;
using eng::Color;
using eng::Vec3;

constexpr float P = noralune::SpriteInstance::P;
constexpr const char* LIVE_MANIFEST = "res://v2/live_cache/manifest.json";
constexpr const char* LIVE_FOLDER = "res://v2/live_cache/";
constexpr eng::Rect2 SCREEN{{0, 0}, {480, 270}};
constexpr float SLAB_DEPTH = 24.0f * P;
constexpr float SLAB_Z = -18.0f * P;  // the slab's centre: its front a little in front of the props
constexpr float FROSTING = 4.0f;      // source pixels
const Color CAKE = Color::hex("e9c08a");
const Color ICING = Color::hex("f6b3c8");

int fail(const std::string& why) {
  std::fprintf(stderr, "preview_cache_baker: %s\n", why.c_str());
  return 1;
}

// The frame mesh drawn through `basis` and tinted: vertices and normals carried over, the
// triangles turned round when the basis mirrors.
std::unique_ptr<eng::Mesh> drawn_mesh(const eng::Mesh& frame, const eng::Basis& basis, Color tint) {
  auto mesh = std::make_unique<eng::Mesh>();
  const eng::Basis normals = basis.inverse().transposed();
  const bool mirrored = basis.determinant() < 0;
  for (const eng::MeshSurface& from : frame.surfaces) {
    eng::MeshSurface& s = mesh->surfaces.emplace_back();
    for (eng::MeshVertex v : from.vertices) {
      v.position = basis.xform(v.position);
      v.normal = normals.xform(v.normal).normalized();
      v.color = v.color * tint;
      s.vertices.push_back(v);
    }
    s.indices = from.indices;
    if (mirrored) {
      for (size_t i = 0; i + 2 < s.indices.size(); i += 3) std::swap(s.indices[i + 1], s.indices[i + 2]);
    }
    s.material = from.material;
  }
  return mesh;
}

// A slab w x h source pixels with its top-left front corner at the origin, frosted on top.
std::unique_ptr<eng::Mesh> slab_mesh(float w, float h) {
  auto mesh = std::make_unique<eng::Mesh>();
  eng::MeshSurface& s = mesh->surfaces.emplace_back();
  const float icing = std::min(FROSTING, h);
  auto add = [&s](float x, float y, float bw, float bh, Color c) {
    auto box = eng::make_box_mesh({bw * P, bh * P, SLAB_DEPTH});
    const auto base = static_cast<uint32_t>(s.vertices.size());
    for (eng::MeshVertex v : box->surfaces[0].vertices) {
      v.position = v.position + Vec3{(x + bw / 2) * P, -(y + bh / 2) * P, 0};
      v.color = c;
      s.vertices.push_back(v);
    }
    for (uint32_t i : box->surfaces[0].indices) s.indices.push_back(base + i);
  };
  add(0, 0, w, icing, ICING);
  if (h > icing) add(0, icing, w, h - icing, CAKE);
  return mesh;
}

// "frames/assets_art_ch1_candy_1x1_0.mesh" -> "assets_art_ch1_candy_1x1_0"
std::string flat_name(const std::string& key) {
  std::string name = key.substr(key.rfind('/') + 1);
  if (name.size() > 5 && name.ends_with(".mesh")) name.resize(name.size() - 5);
  return name;
}

// A short, stable name for how a frame is drawn (its basis and tint), "" when as baked.
std::string drawn_suffix(const eng::Basis& b, Color tint) {
  const float parts[] = {b.x.x, b.x.y, b.y.x, b.y.y, tint.r, tint.g, tint.b, tint.a};
  const float plain[] = {1, 0, 0, 1, 1, 1, 1, 1};
  if (std::equal(std::begin(parts), std::end(parts), std::begin(plain), [](float a, float c) { return std::abs(a - c) < 1e-4f; })) return "";
  uint32_t hash = 2166136261u;  // FNV-1a over the parts in thousandths
  for (float v : parts) {
    for (char c : std::to_string(std::lround(v * 1000))) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    hash = (hash ^ static_cast<uint8_t>(',')) * 16777619u;
  }
  char text[12];
  std::snprintf(text, sizeof text, "_d%08x", hash);
  return text;
}

class Baker {
 public:
  Baker(fs::path content, fs::path out) : content_(std::move(content)), out_(std::move(out)), files_(content_, content_) {}

  int run(eng::SceneTree& tree) {
    auto live = noralune::LiveCacheManifest::load(files_, LIVE_MANIFEST);
    if (!live) return fail(std::string(LIVE_MANIFEST) + ": " + live.error());
    std::unique_ptr<noralune::Game> made = noralune::StageLegacyAdapter::create_game(tree, 0, 0);
    if (!made) return fail("stage 1-1 cannot be built");
    noralune::Game* game = tree.root()->add_child(std::move(made));
    tree.iterate(1.0 / 60.0);
    if (!take_sprites(*game, *live) || !take_solids(*game)) return 1;
    return write_all() ? 0 : 1;
  }

 private:
  bool take_sprites(noralune::Game& g, const noralune::LiveCacheManifest& live) {
    const eng::Transform2D canvas = g.camera ? g.camera->get_canvas_transform() : eng::Transform2D();
    std::vector<eng::Node*> stack{&g};
    while (!stack.empty()) {
      eng::Node* n = stack.back();
      stack.pop_back();
      for (size_t i = n->get_child_count(); i-- > 0;) stack.push_back(n->get_child(i));
      auto* s = dynamic_cast<eng::Sprite2D*>(n);
      if (!s || !s->texture() || !s->is_visible_in_tree() || s->material || s->use_parent_material) continue;
      if (noralune::LiveMirror::is_backdrop(g, s)) continue;
      if (s->region_enabled() && s->region_rect() != eng::Rect2({}, s->texture()->size())) continue;
      const auto* entry = live.find(noralune::LiveCacheManifest::signature(s->texture()->source_path(), s->hframes(), s->vframes()));
      if (!entry || entry->key_at(s->frame()).empty()) continue;
      const eng::Transform2D t = canvas * s->get_global_transform();
      if (!t.xform_rect(s->get_rect()).intersects(SCREEN)) continue;
      const noralune::SpriteInstance::Placement p{t, s->get_rect(), s->flip_h(), s->flip_v(), entry->sample, noralune::LiveMirror::is_actor(g, *s),
                                                  static_cast<int>(s->get_index()), s->z_index};
      const eng::Transform3D at = noralune::SpriteInstance::transform(p);
      const Color tint = noralune::SpriteInstance::color(*s);
      const std::string& frame_key = entry->key_at(s->frame());
      const std::string key = flat_name(frame_key) + drawn_suffix(at.basis, tint) + ".mesh";
      if (!meshes_.count(key)) {
        auto frame = eng::load_mesh(files_, std::string(LIVE_FOLDER) + frame_key);
        if (!frame) return fail(frame_key + ": " + frame.error()) == 0;
        meshes_[key] = eng::encode_mesh(*drawn_mesh(**frame, at.basis, tint));
      }
      places_[key].push_back({at.origin.x, at.origin.y, at.origin.z});
    }
    return true;
  }

  bool take_solids(const noralune::Game& g) {
    const eng::Transform2D canvas = g.camera ? g.camera->get_canvas_transform() : eng::Transform2D();
    for (const eng::Rect2& solid : g.data.solids) {
      const eng::Rect2 on_screen = canvas.xform_rect(solid).intersection(SCREEN);
      if (on_screen.size.x < 1 || on_screen.size.y < 1) continue;
      const float w = std::round(on_screen.size.x), h = std::round(on_screen.size.y);
      const std::string key = "slab_" + std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)) + ".mesh";
      if (!meshes_.count(key)) meshes_[key] = eng::encode_mesh(*slab_mesh(w, h));
      places_[key].push_back({(std::round(on_screen.position.x) - 240.0f) * P, (270.0f - std::round(on_screen.position.y)) * P, SLAB_Z});
    }
    return true;
  }

  bool write_all() {
    nlohmann::json instances = nlohmann::json::object();
    size_t total = 0;
    for (const auto& [key, places] : places_) {
      nlohmann::json list = nlohmann::json::array();
      for (const Vec3& p : places) list.push_back({p.x, p.y, p.z});
      instances[key] = list;
      total += places.size();
      if (!write(key, meshes_[key])) return false;
    }
    const nlohmann::json manifest = {{"instances", instances}, {"total_unique_meshes", places_.size()}, {"total_instances", total}};
    if (!write("manifest.json", manifest.dump(1) + "\n")) return false;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(out_, ec)) {
      if (e.path().extension() == ".mesh" && !places_.count(e.path().filename().string())) fs::remove(e.path(), ec);
    }
    std::printf("preview cache: %zu meshes, %zu instances\n", places_.size(), total);
    return true;
  }

  bool write(const std::string& name, const std::string& bytes) {
    const std::string path = (out_ / name).string();
    if (auto old = files_.read_file(path); old && *old == bytes) return true;
    if (eng::Status s = files_.write_file_atomic(path, bytes); !s) return fail(path + ": " + s.error()) == 0;
    return true;
  }

  fs::path content_, out_;
  eng::Files files_;
  std::map<std::string, std::string> meshes_;
  std::map<std::string, std::vector<Vec3>> places_;
};

}  // namespace

int main(int argc, char** argv) {
  fs::path content = "content", out, stamp;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i];
    if (k == "--content") content = argv[i + 1];
    else if (k == "--out") out = argv[i + 1];
    else if (k == "--stamp") stamp = argv[i + 1];
  }
  if (out.empty()) out = content / "v2" / "cache";
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) return fail("cannot make " + out.string() + ": " + ec.message());
  eng::OsConfig c;
  c.features = {"pc"};
  c.content_root = content.string();
  c.user_root = (fs::temp_directory_path() / "noralune-preview-baker").string();
  eng::SceneTree tree;
  tree.set_service(std::make_shared<eng::Os>(c));
  noralune::register_game_scenes(tree.scenes());
  noralune::install_singletons(tree);
  const int code = Baker(content, out).run(tree);
  if (code == 0 && !stamp.empty()) {
    if (eng::Status s = eng::Files().write_file_atomic(stamp.string(), "baked\n"); !s) return fail(s.error());
  }
  return code;
}
