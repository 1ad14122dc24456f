/*
 * Keeps a fixed pool of flat letter nodes lined up with the button circles of the prompts on
 * screen. `setup` builds two shared meshes and the pool once; each active frame then rebuilds
 * `entries` from the game and deals them out to the pool in order, so a node has no lasting tie to
 * a prompt. Collecting is virtual and placing is shared, so another stage only has to supply its
 * own entries. The pool holds weak references because the nodes belong to the presentation's
 * volume, not to this object.
 */
#include "src/xr/prompt_icons13.hpp"

#include <array>
#include <cmath>
#include <string>

#include "engine/render/tessellator.hpp"
#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/mesh.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/render3d/node_3d.hpp"
#include "src/app/app_controller.hpp"
#include "src/classic/city_art.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_world.hpp"
#include "src/xr/forest_presentation.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/prompt_art13.hpp"

namespace noralune {

using eng::Vec2;

namespace {

constexpr eng::Color INK{0.19f, 0.09f, 0.16f};

// The letters in source pixels, y down as in the stage's image.
constexpr std::array<Vec2, 12> X_OUTLINE{{{-3, -2}, {-2, -3}, {0, -1}, {2, -3}, {3, -2}, {1, 0},
                                          {3, 2}, {2, 3}, {0, 1}, {-2, 3}, {-3, 2}, {-1, 0}}};
// A rectangle by its top left corner and size, in source pixels with y down.
struct Bar {
  float x, y, w, h;
};
// The bars meet at their edges without overlapping: the stem ends at x -1.2, where the three arms
// begin, and the arms end at 1.8, where the two right bars begin.
constexpr std::array<Bar, 6> B_BARS{{{-2.5f, -3.5f, 1.3f, 7}, {-1.2f, -3.5f, 3, 1.3f}, {-1.2f, -0.5f, 3, 1.3f},
                                     {-1.2f, 2.2f, 3, 1.3f}, {1.8f, -2.5f, 1.2f, 2.2f}, {1.8f, 0.5f, 1.2f, 2.2f}}};

// A source-pixel point of a letter on the board: y up, flat.
eng::MeshVertex vertex(Vec2 p) {
  eng::MeshVertex v;
  v.position = {p.x * PromptIcons13::P, -p.y * PromptIcons13::P, 0.0f};
  v.color = INK;
  return v;
}

// Triangles of the outline, turned to face +z once y is flipped.
void add_polygon(eng::MeshSurface& s, std::span<const Vec2> outline) {
  // A surface can take several outlines, as the B does with its bars, so each outline's indices
  // are shifted past the vertices already there: the second bar starts at 4.
  const auto base = static_cast<uint32_t>(s.vertices.size());
  for (Vec2 p : outline) s.vertices.push_back(vertex(p));
  std::vector<uint32_t> triangles, ring;
  eng::Tessellator::triangulate(outline, triangles, ring);
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    // Flipping y mirrors the outline and reverses its winding; swapping the last two corners turns
    // it back.
    for (size_t k : {i, i + 2, i + 1}) s.indices.push_back(base + triangles[k]);
  }
}

// The margin applies to the sides only: x must lie between 16 and 464, y between 0 and 270, the
// limits themselves excluded.
bool in_view(Vec2 t) {
  return t.x > PromptIcons13::EDGE && t.x < PromptIcons13::VIEW_WIDTH - PromptIcons13::EDGE && t.y > 0.0f &&
         t.y < PromptIcons13::VIEW_HEIGHT;
}

}  // namespace

PromptIcons13::PromptIcons13(std::string name) : eng::Node(std::move(name)) {}

PromptIcons13::~PromptIcons13() = default;

// Any letter but 'X' gives the B.
std::shared_ptr<eng::Mesh> PromptIcons13::make_letter(char letter, const std::shared_ptr<eng::Material3D>& material) {
  auto mesh = std::make_shared<eng::Mesh>();
  eng::MeshSurface& s = mesh->surfaces.emplace_back();
  s.material = material;
  if (letter == 'X') {
    add_polygon(s, X_OUTLINE);
  } else {
    for (const Bar& b : B_BARS) {
      const std::array<Vec2, 4> corners{{{b.x, b.y}, {b.x + b.w, b.y}, {b.x + b.w, b.y + b.h}, {b.x, b.y + b.h}}};
      add_polygon(s, corners);
    }
  }
  return mesh;
}

void PromptIcons13::setup(LiveMain& host) {
  host_ = &host;
  auto* presentation = dynamic_cast<ForestPresentation*>(host.level11_presentation);
  presentation_ = presentation;
  set_process_mode(eng::ProcessMode::Always);
  // After the host's own frame, so the glyphs see this frame's screen and panel.
  set_process_priority(LiveMain::PROCESS_PRIORITY + 1);
  auto material = std::make_shared<eng::Material3D>();
  material->shading = eng::Material3D::Shading::Unshaded;
  // The letters are single sheets without thickness, so culling would make them vanish from
  // behind.
  material->cull_back_faces = false;
  material->albedo = INK;
  x_mesh = make_letter('X', material);
  b_mesh = make_letter('B', material);
  // The pool then stays empty, and `place` stops at its first null node.
  if (!presentation || !presentation->volume) return;
  for (int i = 0; i < MAX_GLYPHS; ++i) {
    // The X mesh is only a starting value; `place` sets the mesh again whenever it uses the node.
    auto* node = presentation->volume->create_child<eng::MeshInstance3D>("ButtonGlyph" + std::to_string(i), x_mesh);
    node->cast_shadow = false;
    node->visible = false;
    glyphs[i] = node;
  }
}

void PromptIcons13::process(double) {
  // 1.
  Game* g = host_ ? host_->valid_game() : nullptr;
  ForestPresentation* presentation = presentation_.get();
  // The host may have moved on to another presentation, whose prompts these glyphs do not belong
  // to.
  if (!g || !presentation || host_->level11_presentation != presentation) return;
  // 2.
  const bool active = host_->app && host_->app->screen == "game" && !presentation->tutorial_open();
  if (!active) {
    hide_all();
    return;
  }
  // 3.
  collect(*g);
  // 4.
  place(ForestPresentation::canvas_of(*g), g->world_clock);
}

// Centres are compared after the button offset was added, so two prompts merge only where their
// button circles coincide.
void PromptIcons13::add(Vec2 centre, char letter) {
  for (Entry& e : entries) {
    if (e.centre == centre) {
      e.letter = letter;
      return;
    }
  }
  entries.push_back({centre, letter});
}

void PromptIcons13::collect(const Game& g) {
  // Clearing comes before the test for her, so without a heroine the list is empty and `place`
  // hides every glyph.
  entries.clear();
  const Player* heroine = g.player.get();
  if (!heroine) return;
  const Vec2 her = heroine->position;
  if (g.forest) {
    for (Vec2 point : g.forest->interaction_points()) {
      if (point.distance_to(her) >= NEAR) continue;
      // The offsets move the letter from the prompt's point to its button circle. The circuit
      // prompt is tested first, so it gets its B whatever kind the point has.
      if (point == ForestWorld::CIRCUIT_PROMPT) {
        add(point + PromptArt13::HOLD_BUTTON, 'B');
      } else if (CityArt::point_kind(g, point) == "shop") {
        add(point + PromptArt13::SHOP_BUTTON, 'X');
      } else {
        add(point, point == YELLOW_PROMPT ? 'B' : 'X');
      }
    }
  }
  // Shops are listed even when there is no forest world. They come after the world's points, so
  // they are the first to go without a glyph when the pool runs out.
  for (const std::shared_ptr<ShopRecord>& shop : g.data.shops) {
    if (shop && CityEconomy::proximity(*shop, her) > 0.0f) add(CityEconomy::icon_point(*shop) + PromptArt13::SHOP_BUTTON, 'X');
  }
}

void PromptIcons13::place(const eng::Transform2D& canvas, double clock) {
  size_t used = 0;
  for (const Entry& e : entries) {
    if (used == glyphs.size()) break;
    eng::MeshInstance3D* node = glyphs[used].get();
    // A node that is gone ends the placing; the loop below still hides the remaining ones.
    if (!node) break;
    ++used;
    // The bob is applied in stage space, before the canvas transform, so it scales and moves with
    // the view.
    const Vec2 t = canvas.xform(PromptArt13::bob(e.centre, clock));
    node->mesh = e.letter == 'B' ? b_mesh : x_mesh;
    // The board's origin is the middle of the view's bottom edge. The view's centre (240, 135)
    // lands at x 0 and y 135 * 0.7 / 480, about 0.197 m up.
    node->transform.origin = {(t.x - VIEW_WIDTH / 2) * P, (VIEW_HEIGHT - t.y) * P, GLYPH_Z};
    // An entry out of view still uses up its node; it is hidden, not passed to the next entry.
    node->visible = in_view(t);
  }
  // Nodes used last frame but not in this one would otherwise keep showing an old letter.
  for (size_t i = used; i < glyphs.size(); ++i) {
    if (eng::MeshInstance3D* node = glyphs[i].get()) node->visible = false;
  }
}

void PromptIcons13::hide_all() {
  for (const auto& glyph : glyphs) {
    if (eng::MeshInstance3D* node = glyph.get()) node->visible = false;
  }
}

void PromptIcons13::exit_tree() {
  for (auto& glyph : glyphs) {
    // The nodes hang under the volume, so they would outlive this object if it left the tree
    // alone. When the whole presentation goes they may already be queued, hence the check.
    if (eng::MeshInstance3D* node = glyph.get(); node && !node->is_queued_for_deletion()) node->queue_free();
    glyph.reset();
  }
  eng::Node::exit_tree();
}

}  // namespace noralune
