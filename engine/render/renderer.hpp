#pragma once
// The drawing pass of a scene tree: a tree service whose draw_frame hook runs last in every
// frame. For each view (the window, then every Viewport) it walks the view's subtree, lets the
// items that asked for a redraw record their commands, orders the items by canvas layer, then z,
// then tree order, and hands them to the painter. Off-screen views are painted before the
// window's view, innermost first, so the window can show their textures in the same frame.
//
// The painter is a NullPainter until the application installs a GlPainter (window or capture).
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/tree_service.hpp"
#include "engine/io/image.hpp"
#include "engine/math/color.hpp"
#include "engine/render/content_scale.hpp"
#include "engine/render/paint_item.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/view_insets.hpp"

namespace eng {

class SceneTree;
class Node;
class Viewport;
class Camera2D;
class CanvasItem;
class CanvasLayer;
class WorldPass;
struct PaintTarget;

class Renderer : public TreeService {
 public:
  explicit Renderer(SceneTree& tree);
  ~Renderer() override;

  // After every other service.
  int hook_order() const override { return 1000; }
  void draw_frame() override;

  void set_painter(std::unique_ptr<Painter> painter);
  Painter& painter() { return *painter_; }
  // The 3D renderer that draws each view's world under its 2D items (nullptr: none).
  void set_world_pass(WorldPass* pass) { world_pass_ = pass; }

  // --- The window's view -------------------------------------------------------------------
  void set_content_scale(const ContentScale& scale) { content_scale_ = scale; }
  const ContentScale& content_scale() const { return content_scale_; }
  // Design-stage units shown by the window's view.
  Vec2 view_size() const { return content_scale_.view_size; }
  Color clear_color{0, 0, 0, 1};
  // Insets set on the view win over the device's safe area (view units).
  std::optional<ViewInsets> safe_area_insets;
  void set_device_safe_area(std::optional<Rect2> area) { device_safe_area_ = area; }
  Rect2 safe_area() const { return resolve_safe_area(view_size(), safe_area_insets, device_safe_area_); }

  // The camera a view looks through (viewport nullptr: the window's view).
  Camera2D* current_camera(const Viewport* viewport) const;
  // From the item's local space to its view's units (design-stage units for the window; the
  // content scale is not included): its canvas layer or camera, then its chain of items. Hit
  // tests take a view point back with affine_inverse().
  Transform2D item_to_view_transform(const CanvasItem& item) const;

  // --- Reading pixels ----------------------------------------------------------------------
  // Paints the window's view again as it stands (running only pending redraws) and reads it.
  Result<Image> capture();
  Status save_png(std::string_view path);
  Result<Image> read_viewport(const Viewport& viewport);

  // TIME for canvas shaders; tests fix it.
  void set_time_override(std::optional<double> seconds) { time_override_ = seconds; }
  uint64_t frames_drawn() const { return frames_drawn_; }
  // Around every frame's drawing: before the first view is walked, after the picture was presented.
  Signal<> frame_drawing;
  Signal<> frame_drawn;

 private:
  struct View {
    Node* root = nullptr;
    Viewport* viewport = nullptr;
    std::vector<PaintItem> items;
  };
  struct Walk;
  struct SortKey {
    uint64_t key;
    uint32_t index;
  };
  struct Bucket {
    uint64_t key;
    uint32_t count;
    uint32_t next;
  };
  static constexpr size_t MAX_BUCKETS = 32;

  void collect_view(View& view);
  // The layers drawn in another view than the one they stand in (CanvasLayer::custom_viewport).
  void walk_redirected_layers(View& view);
  void visit_layer(CanvasLayer* layer, const Walk& parent, View& view);
  void paint_views();
  void walk_children(Node* node, const Walk& state, View& view);
  void visit(Node* node, const Walk& parent, View& view);
  void visit_other(Node* node, const Walk& parent, View& view);
  void sort_items(std::vector<PaintItem>& items);
  void sort_by_keys(std::vector<PaintItem>& items);
  void paint_view(const View& view, const PaintTarget& target);
  PaintTarget window_target() const;
  PaintTarget viewport_target(const Viewport& viewport) const;
  double time_now() const;

  SceneTree* tree_;
  std::unique_ptr<Painter> painter_;
  WorldPass* world_pass_ = nullptr;
  ContentScale content_scale_;
  std::optional<Rect2> device_safe_area_;
  std::optional<double> time_override_;
  uint64_t frames_drawn_ = 0;
  uint64_t start_ticks_ = 0;

  // Reused every frame.
  std::vector<View> views_;
  size_t views_used_ = 0;
  std::vector<Viewport*> found_viewports_;
  std::vector<SortKey> keys_;
  std::vector<Bucket> buckets_;
  std::vector<PaintItem> sorted_;
  uint32_t sequence_ = 0;
};

}  // namespace eng
