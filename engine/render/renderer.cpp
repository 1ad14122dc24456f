#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas_item.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/null_painter.hpp"
#include "engine/render/paint_target.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render/world_pass.hpp"

namespace eng {

// What a node passes down to its children during the walk.
struct Renderer::Walk {
  int layer = 0;
  Transform2D base;       // view units of this layer to target pixels
  Transform2D chain;      // the canvas-item chain so far (identity outside items)
  bool in_item = false;   // the parent is a canvas item
  Color modulate{1, 1, 1, 1};
  int z = 0;
  bool clipped = false;
  Rect2 clip;
  const ShaderMaterial* material = nullptr;
  Transform2D camera;     // canvas transform of the view's camera
};

namespace {

constexpr int SORT_RANGE = 1 << 15;

uint64_t sort_key(int layer, int z, uint32_t seq) {
  auto bias = [](int v) { return static_cast<uint64_t>(std::clamp(v, -SORT_RANGE, SORT_RANGE - 1) + SORT_RANGE); };
  return (bias(layer) << 48) | (bias(z) << 32) | seq;
}

// A camera's view placed on whole target pixels: with the offset rounded, art laid out on whole
// view units meets its neighbours without a seam at every camera position (a fractional offset
// lets each tile's edge sample the texel beside its region now and then).
Transform2D snapped_to_pixels(Transform2D t) {
  t.origin = {std::round(t.origin.x), std::round(t.origin.y)};
  return t;
}

}  // namespace

Renderer::Renderer(SceneTree& tree) : tree_(&tree), painter_(std::make_unique<NullPainter>()) {}

Renderer::~Renderer() = default;

void Renderer::set_painter(std::unique_ptr<Painter> painter) {
  painter_ = painter ? std::move(painter) : std::make_unique<NullPainter>();
}

double Renderer::time_now() const {
  if (time_override_) return *time_override_;
  return static_cast<double>(tree_->os().ticks_msec() - start_ticks_) / 1000.0;
}

Camera2D* Renderer::current_camera(const Viewport* viewport) const {
  for (Node* n : tree_->get_nodes_in_group(Camera2D::GROUP)) {
    auto* cam = static_cast<Camera2D*>(n);
    if (cam->enabled && cam->owner_viewport() == viewport) return cam;
  }
  return nullptr;
}

Transform2D Renderer::item_to_view_transform(const CanvasItem& item) const {
  const Transform2D chain = item.get_global_transform();
  // Whatever starts the chain: a canvas layer above decides, else the view's camera.
  Viewport* viewport = nullptr;
  const CanvasLayer* layer = nullptr;
  for (Node* n = item.get_parent(); n; n = n->get_parent()) {
    if (!layer) layer = dynamic_cast<const CanvasLayer*>(n);
    if ((viewport = dynamic_cast<Viewport*>(n))) break;
  }
  Camera2D* cam = current_camera(viewport);
  const Transform2D camera = cam ? cam->get_canvas_transform() : Transform2D();
  if (!layer) return camera * chain;
  return (layer->follow_viewport ? camera : Transform2D()) * layer->get_transform() * chain;
}

PaintTarget Renderer::window_target() const {
  PaintTarget t;
  t.width = static_cast<int>(content_scale_.window_size.x);
  t.height = static_cast<int>(content_scale_.window_size.y);
  t.clear_color = clear_color;
  t.time = time_now();
  const Rect2 stage = content_scale_.window_rect();
  t.view_clipped = stage != Rect2({}, content_scale_.window_size);
  t.view_clip = stage;
  return t;
}

PaintTarget Renderer::viewport_target(const Viewport& viewport) const {
  PaintTarget t;
  t.width = viewport.texture()->width();
  t.height = viewport.texture()->height();
  t.texture = viewport.texture().get();
  t.clear_color = viewport.transparent_bg ? Color(0, 0, 0, 0) : viewport.clear_color;
  t.time = time_now();
  t.text_oversampling = viewport.text_oversampling;
  return t;
}

void Renderer::visit(Node* node, const Walk& parent, View& view) {
  // Canvas items first: nearly every node a view holds is one, and a viewport or a layer never is.
  auto* item = dynamic_cast<CanvasItem*>(node);
  if (!item) {
    visit_other(node, parent, view);
    return;
  }
  if (!item->visible || item->render_hidden) return;
  Walk w = parent;
  w.chain = parent.in_item ? parent.chain * item->get_transform() : item->get_transform();
  w.in_item = true;
  w.modulate = (parent.in_item ? parent.modulate : Color(1, 1, 1, 1)) * item->modulate;
  w.z = item->z_as_relative && parent.in_item ? parent.z + item->z_index : item->z_index;
  const Transform2D full = w.base * w.chain;
  if (item->clip_children) {
    Rect2 r = full.xform_rect(item->get_clip_rect());
    w.clip = parent.clipped ? r.intersection(parent.clip) : r;
    w.clipped = true;
  }
  if (item->material) {
    w.material = item->material.get();
  } else if (!item->use_parent_material) {
    w.material = nullptr;
  }

  item->update_commands();
  const CommandList& list = item->commands();
  if (!list.empty()) {
    PaintItem& p = view.items.emplace_back();
    p.item = item;
    p.commands = &list;
    p.transform = full;
    p.world = w.base;
    p.modulate = w.modulate * item->self_modulate;
    p.layer = w.layer;
    p.z = w.z;
    p.clipped = w.clipped;
    p.clip = w.clip;
    p.material = w.material;
    p.blend = item->blend_mode;
  }
  walk_children(node, w, view);
}

void Renderer::visit_other(Node* node, const Walk& parent, View& view) {
  if (auto* vp = dynamic_cast<Viewport*>(node)) {
    found_viewports_.push_back(vp);
    return;
  }
  if (auto* layer = dynamic_cast<CanvasLayer*>(node)) {
    // A layer drawn in another view is walked there (walk_redirected_layers).
    if (!layer->custom_viewport()) visit_layer(layer, parent, view);
    return;
  }
  // A plain node starts a new chain: transform, colour and relative z restart below it.
  Walk w = parent;
  w.chain = Transform2D();
  w.in_item = false;
  w.modulate = Color(1, 1, 1, 1);
  w.z = 0;
  walk_children(node, w, view);
}

void Renderer::visit_layer(CanvasLayer* layer, const Walk& parent, View& view) {
  if (!layer->visible) return;
  Walk w;
  w.layer = layer->layer;
  w.camera = parent.camera;
  const Transform2D root = view.viewport ? Transform2D() : content_scale_.transform();
  w.base = layer->follow_viewport ? snapped_to_pixels(root * parent.camera * layer->get_transform()) : root * layer->get_transform();
  walk_children(layer, w, view);
}

void Renderer::walk_redirected_layers(View& view) {
  if (!view.viewport) return;
  for (Node* n : tree_->get_nodes_in_group(CanvasLayer::REDIRECTED_GROUP)) {
    auto* layer = static_cast<CanvasLayer*>(n);
    if (layer->custom_viewport() != view.viewport) continue;
    Walk w;
    Camera2D* cam = current_camera(view.viewport);
    w.camera = cam ? cam->get_canvas_transform() : Transform2D();
    visit_layer(layer, w, view);
  }
}

void Renderer::walk_children(Node* node, const Walk& state, View& view) {
  const auto& children = node->children();
  for (size_t i = 0; i < children.size(); ++i) visit(children[i].get(), state, view);
}

void Renderer::collect_view(View& view) {
  view.items.clear();
  Walk w;
  Camera2D* cam = current_camera(view.viewport);
  w.camera = cam ? cam->get_canvas_transform() : Transform2D();
  const Transform2D root = view.viewport ? Transform2D() : content_scale_.transform();
  w.base = cam ? snapped_to_pixels(root * w.camera) : root;
  walk_children(view.root, w, view);
  walk_redirected_layers(view);
  sort_items(view.items);
}

void Renderer::sort_items(std::vector<PaintItem>& items) {
  bool ordered = true;
  for (size_t i = 1; i < items.size() && ordered; ++i) {
    ordered = items[i - 1].layer < items[i].layer ||
              (items[i - 1].layer == items[i].layer && items[i - 1].z <= items[i].z);
  }
  if (ordered) return;
  // A frame has few distinct (layer, z) pairs: count them and place items stably by pair,
  // which keeps tree order within each. Many pairs fall back to a sort.
  buckets_.clear();
  for (const PaintItem& p : items) {
    const uint64_t key = sort_key(p.layer, p.z, 0);
    auto it = std::find_if(buckets_.begin(), buckets_.end(), [&](const Bucket& b) { return b.key == key; });
    if (it == buckets_.end()) {
      if (buckets_.size() == MAX_BUCKETS) {
        sort_by_keys(items);
        return;
      }
      buckets_.push_back({key, 0, 0});
      it = buckets_.end() - 1;
    }
    ++it->count;
  }
  std::sort(buckets_.begin(), buckets_.end(), [](const Bucket& a, const Bucket& b) { return a.key < b.key; });
  uint32_t at = 0;
  for (Bucket& b : buckets_) {
    b.next = at;
    at += b.count;
  }
  sorted_.resize(items.size());
  for (const PaintItem& p : items) {
    const uint64_t key = sort_key(p.layer, p.z, 0);
    auto it = std::find_if(buckets_.begin(), buckets_.end(), [&](const Bucket& b) { return b.key == key; });
    sorted_[it->next++] = p;
  }
  items.swap(sorted_);
}

void Renderer::sort_by_keys(std::vector<PaintItem>& items) {
  keys_.clear();
  for (uint32_t i = 0; i < items.size(); ++i) keys_.push_back({sort_key(items[i].layer, items[i].z, i), i});
  std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) { return a.key < b.key; });
  sorted_.clear();
  for (const SortKey& k : keys_) sorted_.push_back(items[k.index]);
  items.swap(sorted_);
}

void Renderer::paint_view(const View& view, const PaintTarget& target) {
  PaintTarget t = target;
  if (world_pass_ && world_pass_->draw_world(t, view.viewport)) t.clear = false;
  painter_->begin(t);
  for (const PaintItem& item : view.items) painter_->paint(item);
  painter_->end();
}

void Renderer::draw_frame() {
  if (frames_drawn_ == 0) start_ticks_ = tree_->os().ticks_msec();
  frame_drawing.emit();
  if (views_.empty()) views_.resize(1);
  found_viewports_.clear();
  views_[0].root = tree_->root();
  views_[0].viewport = nullptr;
  collect_view(views_[0]);
  // Viewports found while walking a view are walked in turn; nested ones join the list.
  views_used_ = 1;
  for (size_t i = 0; i < found_viewports_.size(); ++i) {
    Viewport* vp = found_viewports_[i];
    if (!vp->needs_drawing()) continue;
    if (views_.size() <= views_used_) views_.resize(views_used_ + 1);
    View& v = views_[views_used_++];
    v.root = vp;
    v.viewport = vp;
    collect_view(v);
  }
  paint_views();
  painter_->present();
  ++frames_drawn_;
  frame_drawn.emit();
}

void Renderer::paint_views() {
  // Innermost views first, so the views around them show their fresh pictures; views without a
  // 3D world go before those with one, whose materials may show them.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1 && world_pass_) world_pass_->prepare_world();
    for (size_t i = views_used_; i-- > 1;) {
      Viewport* vp = views_[i].viewport;
      const bool world = world_pass_ && world_pass_->has_world(vp);
      if (world != (pass == 1)) continue;
      paint_view(views_[i], viewport_target(*vp));
      vp->mark_drawn();
    }
  }
  paint_view(views_[0], window_target());
}

Result<Image> Renderer::capture() {
  if (views_.empty()) views_.resize(1);
  views_[0].root = tree_->root();
  views_[0].viewport = nullptr;
  found_viewports_.clear();
  collect_view(views_[0]);
  PaintTarget target = window_target();
  paint_view(views_[0], target);
  return painter_->read_pixels(target);
}

Status Renderer::save_png(std::string_view path) {
  Result<Image> image = capture();
  if (!image) return make_error("could not capture the frame: " + image.error());
  return image->save_png(tree_->os().files(), path);
}

Result<Image> Renderer::read_viewport(const Viewport& viewport) { return painter_->read_pixels(viewport_target(viewport)); }

}  // namespace eng
