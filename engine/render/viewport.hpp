#pragma once
// An off-screen view: its subtree is drawn into its own texture instead of the window, with its
// own camera, canvas layers and safe-area insets. Other items draw the result through
// texture() (a Sprite2D showing a minimap, a TextureRect showing a preview).
//
//   UpdateMode::Always  drawn every frame
//   UpdateMode::Once    drawn in the next frame, then kept (request_update() asks again)
//   UpdateMode::Never   kept as it is
#include <memory>
#include <optional>

#include "engine/core/node.hpp"
#include "engine/core/result.hpp"
#include "engine/io/image.hpp"
#include "engine/math/color.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/render/view_insets.hpp"

namespace eng {

class Viewport : public Node {
 public:
  enum class UpdateMode : uint8_t { Always, Once, Never };

  explicit Viewport(std::string name = "Viewport", int width = 480, int height = 270);
  ~Viewport() override;

  void set_size(int width, int height);
  Vec2 size() const;
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  // A transparent viewport starts each drawing clear; an opaque one starts with clear_color.
  bool transparent_bg = false;
  Color clear_color{0, 0, 0, 1};
  // The view also shows the 3D world, through the current 3D camera inside it (see Renderer3D).
  bool use_3d = false;
  // Text drawn into this view is rasterised at no fewer than its size times this many pixels,
  // for a view that is shown magnified (a headset's UI quad); where the text's own transform
  // magnifies it more, that wins.
  float text_oversampling = 1.0f;
  // How materials and items that show this view's picture sample it, unless they say otherwise.
  void set_texture_filter(TextureFilter filter);

  void set_update_mode(UpdateMode mode);
  UpdateMode update_mode() const { return update_mode_; }
  void request_update() { update_pending_ = true; }
  // Whether the renderer draws it this frame; mark_drawn() after it did.
  bool needs_drawing() const { return update_mode_ == UpdateMode::Always || update_pending_; }
  void mark_drawn() {
    update_pending_ = false;
    ++draw_count_;
  }
  // How many times the renderer has drawn it.
  uint64_t draw_count() const { return draw_count_; }

  std::optional<ViewInsets> safe_area_insets;
  Rect2 safe_area() const { return resolve_safe_area(size(), safe_area_insets, std::nullopt); }

  // The pixels drawn last (needs a graphics painter).
  Result<Image> get_image() const;
  Status save_png(std::string_view path) const;

 private:
  std::shared_ptr<Texture> texture_;
  UpdateMode update_mode_ = UpdateMode::Always;
  bool update_pending_ = true;
  uint64_t draw_count_ = 0;
};

}  // namespace eng
