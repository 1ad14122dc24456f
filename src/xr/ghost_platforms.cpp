/*
 * Places a mesh on the board for each hidden platform that has one in the cache, and keeps it
 * aligned with the game. setup loads meshes and shader, matches them to platforms and bridges by
 * key, and lets add_item create node and material; sync then moves or hides the ghosts and hands
 * the shader its values. Rectangles are read anew whenever sync runs, while keys stay as they were
 * at setup. If setup stops early there are no items, and sync has nothing to place.
 */
#include "src/xr/ghost_platforms.hpp"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "engine/os/os.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/shader.hpp"
#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/mesh_file.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/sour_platform.hpp"
#include "src/xr/dynamic_floors15.hpp"
#include "src/xr/forest_presentation.hpp"
#include "src/xr/live_main.hpp"

namespace noralune {

namespace {

constexpr float P = ForestPresentation::P;

}  // namespace

std::string GhostPlatforms::key_for(int stage, const std::string& kind, const eng::Rect2& rect) {
  // Sizes are cut to whole numbers: for stage 1 a platform without a kind, 96.5 wide and 16 high,
  // gets stone_96_16, and the cache must hold exactly that key.
  const std::string k = kind.empty() ? "stone" : kind;
  if (stage != 1) return k;
  char text[96];
  std::snprintf(text, sizeof text, "%s_%d_%d", k.c_str(), static_cast<int>(rect.size.x), static_cast<int>(rect.size.y));
  return text;
}

eng::Rect2 GhostPlatforms::frame_for(int stage, const eng::Rect2& rect) {
  // For stage 1 a 64 by 16 rectangle at (100, 80) gives a frame at (36, 32) of 192 by 176; for
  // stage 0 the frame is 192 by 160 whatever the platform measures.
  const eng::Vec2 origin = rect.position + eng::Vec2{FRAME_SHIFT_X, FRAME_SHIFT_Y};
  return {origin, stage == 1 ? rect.size + eng::Vec2{128.0f, 160.0f} : eng::Vec2{192.0f, 160.0f}};
}

void GhostPlatforms::setup(ForestPresentation& p) {
  presentation_ = &p;
  stage_ = p.look.stage;
  Game* g = p.game.get();
  if (!g || !p.volume) return;
  const eng::Files& files = p.live->get_tree()->os().files();
  // 1. The manifest's keys: an object's keys or a list's texts.
  const std::string folder = p.look.folder + "/ghost_cache";
  std::vector<std::string> keys;
  auto text = files.read_file(folder + "/manifest.json", 1u << 20);
  // Parses without exceptions: malformed text gives a discarded value, neither object nor array,
  // so it ends in the message below just as an unreadable file does.
  const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (doc.is_object()) {
    for (const auto& [k, v] : doc.items()) keys.push_back(k);
  } else if (doc.is_array()) {
    for (const auto& v : doc) {
      if (v.is_string()) keys.push_back(v.get<std::string>());
    }
  } else {
    eng::print_line("[CONTENT] " + folder + "/manifest.json: " + (text ? std::string("not a JSON object or list") : text.error()));
  }
  std::map<std::string, std::shared_ptr<eng::Mesh>> meshes;
  for (const std::string& k : keys) {
    // A key serves as a file name in the folder, so empty ones and those with a slash or two dots
    // in a row are passed over without a message.
    if (k.empty() || k.find('/') != std::string::npos || k.find("..") != std::string::npos) continue;
    auto mesh = eng::load_mesh(files, folder + "/" + k);
    if (mesh) {
      meshes[k] = std::move(mesh).value();
    } else {
      // The key stays out of the map, so a platform that needs this mesh is reported as missing as
      // well.
      eng::print_line("[CONTENT] " + folder + "/" + k + ": " + mesh.error());
    }
  }
  std::shared_ptr<eng::Shader> shader;
  if (auto s = eng::Shader::load(files, SHADER)) {
    shader = std::move(s).value();
  } else {
    eng::print_line(std::string("[CONTENT] ") + SHADER + ": " + s.error() + "; no ghost platforms");
    return;
  }
  // 2.
  for (SourPlatform* platform : g->sour_bodies) {
    if (!platform) continue;
    const std::string key = key_for(stage_, platform->spec.kind, platform->rect);
    auto it = meshes.find(key);
    if (it == meshes.end()) {
      // Reported once per key; the platform is left without a ghost.
      if (std::find(missing.begin(), missing.end(), key) == missing.end()) {
        missing.push_back(key);
        eng::log_error("Missing hidden platform ghost: " + key);
      }
      continue;
    }
    add_item(p, key, it->second, shader, platform, nullptr);
  }
  // 3.
  if (stage_ == 1) {
    // Item keeps only the pointer, which works because string literals live as long as the
    // program.
    for (const char* bridge : {"rain", "iris"}) {
      const std::string key = std::string(bridge) + "_bridge";
      auto it = meshes.find(key);
      if (it == meshes.end()) {
        missing.push_back(key);
        eng::log_error("Missing hidden platform ghost: " + key);
        continue;
      }
      add_item(p, key, it->second, shader, nullptr, bridge);
    }
  }
  // 4.
  sync();
}

void GhostPlatforms::add_item(ForestPresentation& p, const std::string& key, const std::shared_ptr<eng::Mesh>& mesh,
                              const std::shared_ptr<eng::Shader>& shader, SourPlatform* source, const char* bridge) {
  Item item;
  item.source = source;
  item.bridge = bridge;
  item.kind = key;
  // Each ghost has a material of its own, because sync sets a different origin on each; the shader
  // is shared.
  item.material = std::make_shared<eng::Material3D>();
  item.material->shading = eng::Material3D::Shading::Lit;
  item.material->roughness = 0.7f;
  item.material->shader = shader;
  item.material->set_param("ghost_hint", bridge ? 1.0f : 0.0f);
  item.node = p.volume->create_child<eng::MeshInstance3D>("Ghost_" + key, mesh);
  item.node->material_override = item.material;
  item.node->cast_shadow = false;
  p.add_material(item.material);
  items.push_back(std::move(item));
}

void GhostPlatforms::sync() {
  ForestPresentation* p = presentation_;
  Game* g = p ? p->game.get() : nullptr;
  if (!g) return;
  // 1.
  const Player* heroine = g->player.get();
  const eng::Vec2 centre = heroine ? heroine->position - eng::Vec2{0.0f, 42.0f} : eng::Vec2{};
  const float radius = heroine ? heroine->window_radius() : 0.0f;
  const eng::Transform2D canvas = g->camera ? g->camera->get_canvas_transform() : eng::Transform2D();
  const eng::Rect2 strip{{ForestPresentation::STRIP_LEFT, 0.0f}, {ForestPresentation::STRIP_RIGHT - ForestPresentation::STRIP_LEFT, 270.0f}};
  for (Item& item : items) {
    const SourPlatform* platform = item.source.get();
    std::optional<eng::Rect2> rect;
    if (item.bridge) {
      rect = DynamicFloors15::bridge_rect(*g, item.bridge);
    } else if (platform) {
      rect = platform->rect;
    }
    // No rectangle means that the platform is gone or bridge_rect gave none. The item stays in the
    // list, so a bridge can show again at a later sync.
    if (!rect) {
      item.node->visible = false;
      continue;
    }
    // 2.
    const eng::Rect2 frame = frame_for(stage_, *rect);
    // Canvas y points down and board y up, hence the 270 - y below: the screen point (300, 200)
    // lands at (60 * P, 70 * P).
    const eng::Vec2 screen = canvas.xform(frame.position);
    // 3.
    item.node->transform.origin = {(screen.x - 240.0f) * P, (270.0f - screen.y) * P, DEPTH};
    // 4.
    const eng::Rect2 placed{screen, {frame.size.x * canvas.x.length(), frame.size.y * canvas.y.length()}};
    // Touching the strip's edge counts as inside. The size was scaled by the canvas axes, so a
    // zoom of 2 makes a 192 wide frame 384 wide here. A solved bridge is hidden wherever it is.
    item.node->visible = placed.position.x <= strip.position.x + strip.size.x && strip.position.x <= placed.position.x + placed.size.x &&
                         placed.position.y <= strip.size.y && 0.0f <= placed.position.y + placed.size.y &&
                         !(item.bridge && DynamicFloors15::solved(*g, item.bridge));
    // 5.
    item.material->set_param("origin_game", frame.position);
    // Centre and origin are both in game coordinates, not canvas ones, so camera movement does not
    // shift the window against the ghost.
    item.material->set_param("window_center", centre);
    item.material->set_param("window_radius", item.bridge ? 0.0f : radius);
  }
}

}  // namespace noralune
