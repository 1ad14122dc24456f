// A crowded frame at 1920x1080 on the software GL: 10,000 textured sprites, 2,000 primitives
// and 200 text runs, every item recording its commands again each frame (the worst case: in
// play most items keep theirs), then ordered, batched and submitted by the GL painter.
//
//   BM_RecordAndOrder   recording + ordering (null painter)
//   BM_RenderFrameCpu   recording + ordering + batching + submit (what the CPU spends)
//   BM_RenderFrameGpu   the same, waiting for Mesa's software rasteriser to finish too
// Counters: draw_calls and vertices per frame, and driver_draw_ms: the part of the frame spent
// inside glDrawElements, where Mesa's software GL runs the vertex shader and bins triangles on
// the calling thread (work a hardware GPU does off the CPU). The engine's own CPU side is the
// frame time minus that.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/display_window.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/gl_painter.hpp"
#include "engine/render/null_painter.hpp"
#include "engine/render/renderer.hpp"
#include "engine/text/font.hpp"

namespace {

constexpr int SPRITES = 10000;
constexpr int PRIMITIVES = 2000;
constexpr int TEXT_RUNS = 200;

class Shape : public eng::Node2D {
 public:
  explicit Shape(int kind) : kind_(kind) {}
  void draw(eng::Canvas& c) override {
    switch (kind_ % 5) {
      case 0: c.draw_rect({0, 0, 12, 8}, eng::Color(0.9f, 0.3f, 0.3f, 1)); break;
      case 1: c.draw_circle({0, 0}, 5, eng::Color(0.3f, 0.9f, 0.3f, 0.8f)); break;
      case 2: c.draw_line({0, 0}, {14, 6}, eng::Color(1, 1, 1, 1), 1.0f); break;
      case 3: c.draw_rect_outline({0, 0, 10, 10}, eng::Color(0.3f, 0.3f, 0.9f, 1)); break;
      default: {
        eng::StyleBoxFlat box;
        box.set_corner_radius_all(3);
        box.corner_detail = 3;
        box.set_border_width_all(1);
        c.draw_style_box(box, {0, 0, 24, 12});
      }
    }
  }

 private:
  int kind_;
};

class TextRun : public eng::Node2D {
 public:
  TextRun(std::shared_ptr<eng::Font> font, std::string text) : font_(std::move(font)), text_(std::move(text)) {}
  void draw(eng::Canvas& c) override { c.draw_text(font_, {0, 0}, text_, style_); }

 private:
  std::shared_ptr<eng::Font> font_;
  std::string text_;
  eng::TextStyle style_{.size = 8, .shadow_color = eng::Color(0, 0, 0, 0.5f)};
};

struct Crowd {
  std::unique_ptr<eng::Platform> platform;
  std::unique_ptr<eng::DisplayWindow> window;
  std::unique_ptr<eng::SceneTree> tree;
  std::vector<eng::CanvasItem*> items;
  eng::GlPainter* gl = nullptr;
  std::string error;

  explicit Crowd(bool with_gl) {
    auto p = eng::Platform::start({.headless = true, .offscreen_video = true});
    if (!p) { error = p.error(); return; }
    platform = std::move(p).value();
    auto w = eng::DisplayWindow::open({.width = 1920, .height = 1080, .vsync = false, .offscreen = true});
    if (!w) { error = w.error(); return; }
    window = std::move(w).value();
    tree = std::make_unique<eng::SceneTree>();
    tree->service<eng::Display>().attach_window(window.get());
    if (with_gl) {
      auto painter = eng::GlPainter::create();
      if (!painter) { error = painter.error(); return; }
      gl = painter->get();
      tree->service<eng::Renderer>().set_painter(std::move(painter).value());
    }
    build();
  }

  ~Crowd() { tree.reset(); }

  void build() {
    // Four sheets of 8x8 cells, as a busy stage has (tiles, bullets, sparkles, pickups).
    std::vector<std::shared_ptr<eng::Texture>> sheets;
    for (int s = 0; s < 4; ++s) sheets.push_back(std::make_shared<eng::Texture>(eng::Image(64, 64, eng::Color(0.2f * s, 0.5f, 1, 1))));
    const std::string faces[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    auto font = eng::Font::load_or_empty(tree->os().files(), faces);
    eng::Node* root = tree->root();
    for (int i = 0; i < SPRITES; ++i) {
      auto* s = root->create_child<eng::Sprite2D>();
      s->set_texture(sheets[i % 4]);
      s->set_hframes(8);
      s->set_vframes(8);
      s->set_frame(i % 64);
      s->position = {float(i % 160) * 3.0f, float(i / 160) * 4.0f};
      s->z_index = i % 4 == 0 ? -1 : 0;  // tiles behind the actors
      items.push_back(s);
    }
    for (int i = 0; i < PRIMITIVES; ++i) {
      auto* p = root->create_child<Shape>(i);
      p->position = {float(i % 50) * 9.0f, float(i / 50) * 6.0f};
      p->z_index = 1;
      items.push_back(p);
    }
    auto* hud = root->create_child<eng::CanvasLayer>("hud", 10);
    for (int i = 0; i < TEXT_RUNS; ++i) {
      auto* t = hud->create_child<TextRun>(font, "Score " + std::to_string(i * 137) + " candy x" + std::to_string(i));
      t->position = {float(i % 4) * 120.0f, 10.0f + float(i / 4) * 5.0f};
      items.push_back(t);
    }
  }

  void frame() {
    for (eng::CanvasItem* item : items) item->queue_redraw();
    tree->service<eng::Renderer>().draw_frame();
  }
};

void run(benchmark::State& state, bool with_gl, bool finish) {
  Crowd crowd(with_gl);
  if (!crowd.error.empty()) {
    state.SkipWithError(crowd.error.c_str());
    return;
  }
  crowd.frame();  // glyphs rendered and textures uploaded once, as in play
  if (crowd.gl) crowd.gl->finish();
  double driver_ms = 0.0;
  for (auto _ : state) {
    crowd.frame();
    if (finish) crowd.gl->finish();
    driver_ms += crowd.tree->service<eng::Renderer>().painter().stats().driver_draw_ms;
  }
  const eng::PainterStats stats = crowd.tree->service<eng::Renderer>().painter().stats();
  // Time inside glDrawElements: Mesa's software vertex stage, the GPU's work on real hardware.
  state.counters["driver_draw_ms"] = driver_ms / static_cast<double>(state.iterations());
  state.counters["draw_calls"] = stats.draw_calls;
  state.counters["vertices"] = stats.vertices;
  state.counters["items"] = stats.items;
}

void BM_RecordAndOrder(benchmark::State& state) { run(state, false, false); }
void BM_RenderFrameCpu(benchmark::State& state) { run(state, true, false); }
void BM_RenderFrameGpu(benchmark::State& state) { run(state, true, true); }

BENCHMARK(BM_RecordAndOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameCpu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameGpu)->Unit(benchmark::kMillisecond);

}  // namespace
