// The ghost cache baker: the ghost meshes of the window-only platforms of stages 1-1 and 1-2,
// into content/v2/level11/ghost_cache/ and content/v2/level12/ghost_cache/.
//
//   ghost_cache_baker [--content DIR]
//
// It builds each stage as the game does (the stage host and its forest controller, one frame)
// and enumerates its window-only platforms; every ghost key (GhostPlatforms::key_for) gets one
// mesh, named by the key, and the folder's manifest.json maps the keys to their platform sizes.
// A ghost mesh covers the ghost frame (GhostPlatforms::frame_for) in the instance frame of the
// board (x = stage x times P, y = minus stage y times P, from the frame's top-left corner): the
// platform as a slab of candy glass 10 P deep, a lighter lip along its top. Its colours follow
// the kind. 1-2 also gets "rain_bridge" and "iris_bridge", of its two bridges' sizes. The output
// depends only on the stage layouts: same layouts, same bytes.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "engine/os/os.hpp"
#include "engine/render3d/mesh.hpp"
#include "engine/render3d/mesh_file.hpp"
#include "src/classic/game.hpp"
#include "src/classic/stage_legacy_adapter.hpp"
#include "src/forest/sour_platform.hpp"
#include "src/game_scenes.hpp"
#include "src/xr/dynamic_floors15.hpp"
#include "src/xr/ghost_platforms.hpp"
#include "tools/xr/prism_box.hpp"

namespace {

namespace fs = std::filesystem;
using eng::Color;
using eng::Vec3;

constexpr float P = 0.7f / 480.0f;
constexpr float DEPTH = 10.0f * P;

using prism_box::add_box;

Color body_colour(const std::string& kind) {
  static const std::map<std::string, Color> colours{{"stone", Color(0.62f, 0.55f, 0.78f, 1)}, {"bark", Color(0.66f, 0.46f, 0.36f, 1)},
                                                    {"spring", Color(0.93f, 0.45f, 0.62f, 1)}, {"flow", Color(0.42f, 0.72f, 0.86f, 1)},
                                                    {"cam", Color(0.86f, 0.70f, 0.36f, 1)},    {"rib", Color(0.80f, 0.80f, 0.62f, 1)},
                                                    {"rain_bridge", Color(0.55f, 0.78f, 0.92f, 1)}, {"iris_bridge", Color(0.62f, 0.86f, 0.60f, 1)}};
  auto it = colours.find(kind);
  return it != colours.end() ? it->second : Color(0.70f, 0.66f, 0.80f, 1);
}

// The platform of size w x h inside its ghost frame (at 64, 48 from the frame's corner).
std::unique_ptr<eng::Mesh> ghost_mesh(const std::string& kind, float w, float h) {
  auto mesh = std::make_unique<eng::Mesh>();
  eng::MeshSurface& s = mesh->surfaces.emplace_back();
  const float x0 = 64.0f * P, x1 = (64.0f + w) * P, y0 = -48.0f * P, y1 = -(48.0f + h) * P;
  const Color body = body_colour(kind);
  const float lip = std::min(4.0f, h / 3.0f) * P;
  add_box(s, {x0, y1, -DEPTH / 2}, {x1, y0 - lip, DEPTH / 2}, body);
  add_box(s, {x0, y0 - lip, -DEPTH / 2}, {x1, y0, DEPTH / 2},
          Color(std::min(1.0f, body.r + 0.2f), std::min(1.0f, body.g + 0.2f), std::min(1.0f, body.b + 0.2f), 1));
  return mesh;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content = "content";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--content") content = argv[i + 1];
  }
  eng::OsConfig c;
  c.features = {"pc"};
  c.content_root = content;
  c.user_root = (fs::temp_directory_path() / "noralune-ghost-baker").string();
  eng::SceneTree tree;
  tree.set_service(std::make_shared<eng::Os>(c));
  noralune::register_game_scenes(tree.scenes());
  noralune::install_singletons(tree);
  const eng::Files files(content, content);
  for (int stage : {0, 1}) {
    std::unique_ptr<noralune::Game> made = noralune::StageLegacyAdapter::create_game(tree, 0, stage);
    if (!made) {
      std::fprintf(stderr, "ghost_cache_baker: stage 1-%d cannot be built\n", stage + 1);
      return 1;
    }
    noralune::Game* game = tree.root()->add_child(std::move(made));
    tree.iterate(1.0 / 60.0);
    const fs::path out = fs::path(content) / "v2" / (stage == 1 ? "level12" : "level11") / "ghost_cache";
    fs::create_directories(out);
    nlohmann::json manifest = nlohmann::json::object();
    for (const noralune::SourPlatform* p : game->sour_bodies) {
      if (!p) continue;
      const std::string key = noralune::GhostPlatforms::key_for(stage, p->spec.kind, p->rect);
      if (manifest.contains(key)) continue;
      const std::string kind = p->spec.kind.empty() ? "stone" : p->spec.kind;
      manifest[key] = {{"kind", kind}, {"width", static_cast<int>(p->rect.size.x)}, {"height", static_cast<int>(p->rect.size.y)}};
      if (eng::Status s = files.write_file_atomic((out / key).string(), eng::encode_mesh(*ghost_mesh(kind, p->rect.size.x, p->rect.size.y))); !s) {
        std::fprintf(stderr, "ghost_cache_baker: %s\n", s.error().c_str());
        return 1;
      }
    }
    // 1-2's two bridges, ghosted until their mechanisms are solved.
    if (stage == 1) {
      for (const char* bridge : {"rain", "iris"}) {
        const std::optional<eng::Rect2> r = noralune::DynamicFloors15::bridge_rect(*game, bridge);
        if (!r) {
          std::fprintf(stderr, "ghost_cache_baker: stage 1-2 has no %s bridge\n", bridge);
          return 1;
        }
        const std::string key = std::string(bridge) + "_bridge";
        manifest[key] = {{"kind", key}, {"width", static_cast<int>(r->size.x)}, {"height", static_cast<int>(r->size.y)}};
        if (eng::Status s = files.write_file_atomic((out / key).string(), eng::encode_mesh(*ghost_mesh(key, r->size.x, r->size.y))); !s) {
          std::fprintf(stderr, "ghost_cache_baker: %s\n", s.error().c_str());
          return 1;
        }
      }
    }
    if (eng::Status s = files.write_file_atomic((out / "manifest.json").string(), manifest.dump(1) + "\n"); !s) {
      std::fprintf(stderr, "ghost_cache_baker: %s\n", s.error().c_str());
      return 1;
    }
    std::printf("1-%d: %zu ghost keys\n", stage + 1, manifest.size());
    game->queue_free();
    tree.iterate(1.0 / 60.0);
  }
  return 0;
}
