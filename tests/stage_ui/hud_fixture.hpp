#pragma once
// A small world for the HUD painters and the touch controls: a scene tree (its own, or an
// off-screen GL one for captures) whose content folder holds the repository's fonts and texts and
// plain pictures of the HUD's art, with Prefs, the game's input actions, and helpers that read
// recorded drawing commands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/canvas_item.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/image.hpp"
#include "engine/os/os.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/art.hpp"
#include "support/temp_dir.hpp"

namespace noralune::hud_test {

// The pictures the HUD draws, each a plain colour so a capture shows where it went.
struct Picture {
  const char* path;
  int width;
  int height;
  eng::Color fill;
};
inline constexpr Picture PICTURES[] = {
    {"assets/ui/hud_B.png", 160, 128, {0.55f, 0.35f, 0.75f, 1}},
    {"assets/art/heart.png", 40, 40, {0.95f, 0.2f, 0.35f, 1}},
    {"assets/art/candy.png", 40, 28, {1.0f, 0.45f, 0.7f, 1}},
    {"assets/art/jar.png", 40, 54, {0.7f, 0.85f, 0.95f, 1}},
    {"assets/art/wings.png", 66, 38, {0.95f, 0.95f, 1.0f, 1}},
    {"assets/art/cherry.png", 80, 40, {0.8f, 0.1f, 0.2f, 1}},
};

class HudWorld {
 public:
  // With `gl_tree`, the world lives in that tree and user:// is the test user folder, where
  // captures are kept (build/test-user-data/noralune/captures/).
  explicit HudWorld(const std::string& tag, eng::SceneTree* gl_tree = nullptr) : dir(tag) {
    std::filesystem::create_directories(dir / "content/assets");
    const char* content = std::getenv("NORALUNE_CONTENT");
    const std::filesystem::path packaged = std::filesystem::absolute(content ? content : "content");
    for (const char* folder : {"assets/fonts", "assets/i18n"}) {
      std::filesystem::create_directory_symlink(packaged / folder, dir / "content" / folder);
    }
    eng::OsConfig c;
    c.args = {"--qa"};
    c.content_root = (dir / "content").string();
    const char* data = std::getenv("XDG_DATA_HOME");
    c.user_root = gl_tree ? std::string(data ? data : "/tmp") + "/noralune" : (dir / "user").string();
    if (gl_tree) {
      tree = gl_tree;
    } else {
      own_tree = std::make_unique<eng::SceneTree>();
      tree = own_tree.get();
    }
    tree->set_service(std::make_shared<eng::Os>(c));
    for (const Picture& p : PICTURES) {
      EXPECT_TRUE(eng::Image(p.width, p.height, p.fill).save_png(tree->os().files(), std::string("res://") + p.path)) << p.path;
    }
    prefs = tree->root()->create_child<Prefs>();
    AppController::register_input_actions(*tree);
  }
  ~HudWorld() { own_tree.reset(); }

  const eng::Texture* art(std::string_view key) const { return tree->service<Art>().texture(key).get(); }

  eng::testing::TempDir dir;
  std::unique_ptr<eng::SceneTree> own_tree;
  eng::SceneTree* tree = nullptr;
  Prefs* prefs = nullptr;
};

// --- Reading recorded commands -------------------------------------------------------------------

// Runs the item's draw() now and gives what it recorded.
inline const eng::CommandList& redraw(eng::CanvasItem& item) {
  item.queue_redraw();
  item.update_commands();
  return item.commands();
}

inline std::vector<const eng::DrawCommand*> of_kind(const eng::CommandList& list, eng::DrawKind kind) {
  std::vector<const eng::DrawCommand*> out;
  for (const eng::DrawCommand& c : list.commands) {
    if (c.kind == kind) out.push_back(&c);
  }
  return out;
}

inline std::vector<std::string> texts(const eng::CommandList& list) {
  std::vector<std::string> out;
  for (const eng::DrawCommand* c : of_kind(list, eng::DrawKind::Text)) out.emplace_back(list.text_of(*c));
  return out;
}

// The first text command drawing exactly `text`, or nullptr.
inline const eng::DrawCommand* text_command(const eng::CommandList& list, std::string_view text) {
  for (const eng::DrawCommand* c : of_kind(list, eng::DrawKind::Text)) {
    if (list.text_of(*c) == text) return c;
  }
  return nullptr;
}

inline float text_size(const eng::CommandList& list, const eng::DrawCommand& c) { return list.text_styles[c.style].size; }

// The style box drawn over exactly `rect`, or nullptr.
inline const eng::StyleBoxFlat* box_at(const eng::CommandList& list, const eng::Rect2& rect) {
  for (const eng::DrawCommand* c : of_kind(list, eng::DrawKind::StyleBox)) {
    if (c->rect == rect) return &list.style_boxes[c->first];
  }
  return nullptr;
}

// Index in the list of the first command of the kind over exactly `rect`, or -1.
inline int index_at(const eng::CommandList& list, eng::DrawKind kind, const eng::Rect2& rect) {
  for (size_t i = 0; i < list.commands.size(); ++i) {
    if (list.commands[i].kind == kind && list.commands[i].rect == rect) return static_cast<int>(i);
  }
  return -1;
}

// Every picture drawn from the texture, in drawing order.
inline std::vector<const eng::DrawCommand*> pictures_of(const eng::CommandList& list, const eng::Texture* texture) {
  std::vector<const eng::DrawCommand*> out;
  for (const eng::DrawCommand* c : of_kind(list, eng::DrawKind::TextureRect)) {
    if (c->texture == texture) out.push_back(c);
  }
  return out;
}

inline bool near(eng::Color a, eng::Color b) {
  auto close = [](float x, float y) { return std::abs(x - y) < 0.003f; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

}  // namespace noralune::hud_test
