#pragma once
// The GLES 3.0 painter. Needs a current context (DisplayWindow makes one). Each view's items
// become one vertex and index upload and as few draw calls as the state allows: a batch holds up
// to 8 textures (a slot per vertex picks one), and breaks only on a shader, blend mode or clip
// change or a ninth texture. Colours and textures are premultiplied; textures upload on first
// use and again after they change, nearest or linear as each asks, with mipmaps on request.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/canvas/blend_mode.hpp"
#include "engine/core/result.hpp"
#include "engine/math/rect2.hpp"
#include "engine/math/transform2d.hpp"
#include "engine/render/paint_target.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/vertex.hpp"

namespace eng {

class Texture;
class Shader;
class ShaderMaterial;
class Tessellator;
struct GlTexture;
struct DrawCommand;
struct CommandList;

class GlPainter : public Painter {
 public:
  static constexpr int TEXTURE_SLOTS = 8;

  // Fails when the context is not GLES 3.0 capable or the built-in shaders do not compile.
  static Result<std::unique_ptr<GlPainter>> create();
  ~GlPainter() override;

  void begin(const PaintTarget& target) override;
  void paint(const PaintItem& item) override;
  void end() override;
  void present() override;
  Result<Image> read_pixels(const PaintTarget& target) override;
  PainterStats stats() const override { return last_stats_; }

  // Called by the window after the frame is painted, to show it.
  void set_present_callback(void (*swap)(void*), void* user) { swap_ = swap; swap_user_ = user; }
  // Waits until the GPU has finished (benchmarks measure with and without it).
  void finish();

  // For other GL code sharing the context (the 3D renderer): the GL name of a texture, uploaded
  // or (render targets) given storage first; the framebuffer of a target (0 for the window).
  unsigned texture_handle(const Texture& texture);
  unsigned target_framebuffer(const PaintTarget& target);
  // Shared by every GL object made in this context; false once the context is gone.
  const std::shared_ptr<bool>& context_token() const { return context_alive_; }

 private:
  struct Batch {
    uint32_t first_index = 0;
    uint32_t index_count = 0;
    const Texture* textures[TEXTURE_SLOTS] = {};
    int texture_count = 0;
    const ShaderMaterial* material = nullptr;
    Transform2D world;  // material batches: their items' world to target pixels
    BlendMode blend = BlendMode::Mix;
    bool opaque = false;  // covers what is under it: drawn with blending off
    bool clipped = false;
    Rect2 clip;
  };
  struct Program;

  GlPainter();
  bool init();
  int slot_for(const Texture* texture, const PaintItem& item, bool opaque);
  int pick_slot(const Texture* texture, const PaintItem& item, bool opaque);
  void text(const DrawCommand& c, const CommandList& list, const PaintItem& item);
  void flush_view();
  // Adds the pixels the batch's triangles cover inside `clip` to the frame's count.
  void count_pixels(const Batch& b, const Rect2& clip);
  void bind_target(const PaintTarget& target);
  void upload(const Texture& texture);
  void upload_region(const GlTexture& gl, const Texture& texture, const Rect2& region);
  // The rows into the upload scratch, premultiplied unless `raw`.
  void premultiply_rows(const Image& image, int x, int y, int w, int h, bool raw = false);
  const Program* program_for(const ShaderMaterial* material);
  void apply_material(const Program& program, const ShaderMaterial& material);

  std::shared_ptr<bool> context_alive_;
  std::unique_ptr<Program> default_program_;
  std::unique_ptr<Texture> white_;
  // Vertex and index buffers used in turn, so a buffer is refilled only after the GPU is done
  // with the frame that used it; their storage grows and is then kept.
  static constexpr int BUFFER_RING = 3;
  struct GeometryBuffers {
    unsigned vao = 0, vbo = 0, ibo = 0;
    size_t vertex_capacity = 0, index_capacity = 0;
  };
  void setup_buffers(GeometryBuffers& b);
  GeometryBuffers ring_[BUFFER_RING];
  int ring_next_ = 0;
  PaintTarget target_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Batch> batches_;
  const PaintItem* last_item_ = nullptr;
  const Texture* last_texture_ = nullptr;
  bool last_opaque_ = false;
  int last_slot_ = 0;
  std::unique_ptr<Tessellator> tess_;
  std::vector<uint8_t> upload_scratch_;
  PainterStats stats_, last_stats_;
  void (*swap_)(void*) = nullptr;
  void* swap_user_ = nullptr;
};

}  // namespace eng
