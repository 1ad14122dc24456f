/*
 * Records one view's drawing commands as triangles cut into batches, and hands them to OpenGL ES
 * when the view ends. The calls run begin, paint for each item from back to front, end, and
 * present once per frame. Painting first picks a texture slot, which may open a batch, and then
 * the tessellator appends triangles; flush_view uploads textures, binds the target and draws.
 * Colours stay premultiplied by alpha from upload to blending. GPU objects hang on textures and
 * shaders that may outlive the painter, so each shares a flag telling whether its context still
 * exists.
 */
#include "engine/render/gl_painter.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/canvas/command_list.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/log.hpp"
#include "engine/render/covered_area.hpp"
#include "engine/render/gl_program.hpp"
#include "engine/render/paint_item.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/render/tessellator.hpp"
#include "engine/render/visible_part.hpp"
#include "engine/text/font.hpp"
#include "engine/text/utf8.hpp"

namespace eng {

namespace {

// Texture units 0-7 hold a batch's textures; a material's own samplers start here.
constexpr int MATERIAL_UNIT_BASE = GlPainter::TEXTURE_SLOTS;
// The upload scratch buffer is kept between uploads up to this size (a 512x512 picture).
constexpr size_t MAX_KEPT_SCRATCH = size_t{512} * 512 * 4;

// Positions arrive in target pixels with y growing downward. With u_y_sign 1 (the window) pixel
// (0, 0) lands at clip (-1, 1), the top left; with -1 (a render target) it lands at (-1, -1), so
// the picture's first row is the texture's first row.
constexpr const char* VERTEX_SOURCE = R"(#version 300 es
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_slot;
uniform vec2 u_target_size;
uniform float u_y_sign;
out vec2 v_uv;
out vec4 v_color;
flat out int v_slot;
void main() {
  vec2 ndc = a_pos / u_target_size * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y * u_y_sign, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
  v_slot = int(a_slot + 0.5);
}
)";

// The slot branches differ between neighbouring pixels where triangles of two slots meet, so
// the texture's level of detail comes from gradients taken before branching (textureGrad):
// mipmapped textures pick the right level everywhere.
constexpr const char* DEFAULT_FRAGMENT_SOURCE = R"(#version 300 es
precision mediump float;
uniform sampler2D u_tex[8];
in vec2 v_uv;
in vec4 v_color;
flat in int v_slot;
out vec4 o_color;
void main() {
  vec2 gx = dFdx(v_uv);
  vec2 gy = dFdy(v_uv);
  vec4 t;
  if (v_slot == 0) t = textureGrad(u_tex[0], v_uv, gx, gy);
  else if (v_slot == 1) t = textureGrad(u_tex[1], v_uv, gx, gy);
  else if (v_slot == 2) t = textureGrad(u_tex[2], v_uv, gx, gy);
  else if (v_slot == 3) t = textureGrad(u_tex[3], v_uv, gx, gy);
  else if (v_slot == 4) t = textureGrad(u_tex[4], v_uv, gx, gy);
  else if (v_slot == 5) t = textureGrad(u_tex[5], v_uv, gx, gy);
  else if (v_slot == 6) t = textureGrad(u_tex[6], v_uv, gx, gy);
  else t = textureGrad(u_tex[7], v_uv, gx, gy);
  o_color = t * v_color;
}
)";

// Wraps a canvas shader's code: inputs before it, the premultiplied output after it.
constexpr const char* MATERIAL_PRELUDE = R"(#version 300 es
precision highp float;
uniform sampler2D TEXTURE;
uniform float TIME;
uniform vec2 SCREEN_PIXEL_SIZE;
uniform float u_screen_flip;
uniform vec2 u_world_x;
uniform vec2 u_world_y;
uniform vec2 u_world_origin;
in vec2 v_uv;
in vec4 v_color;
flat in int v_slot;
out vec4 o_color;
vec2 UV;
vec2 SCREEN_UV;
vec2 WORLD_POSITION;
vec4 COLOR;
vec4 VERTEX_COLOR;
#line 1
)";

constexpr const char* MATERIAL_MAIN = R"(
void main() {
  UV = v_uv;
  vec2 s = gl_FragCoord.xy * SCREEN_PIXEL_SIZE;
  SCREEN_UV = vec2(s.x, u_screen_flip > 0.5 ? 1.0 - s.y : s.y);
  vec2 target = vec2(gl_FragCoord.x, u_screen_flip > 0.5 ? 1.0 / SCREEN_PIXEL_SIZE.y - gl_FragCoord.y : gl_FragCoord.y);
  WORLD_POSITION = u_world_x * target.x + u_world_y * target.y + u_world_origin;
  VERTEX_COLOR = v_color.a > 0.0 ? vec4(v_color.rgb / v_color.a, v_color.a) : vec4(0.0);
  vec4 c = texture(TEXTURE, UV) * v_color;
  COLOR = c.a > 0.0 ? vec4(c.rgb / c.a, c.a) : vec4(0.0);
  fragment();
  o_color = vec4(COLOR.rgb * COLOR.a, COLOR.a);
}
)";

}  // namespace

// The GPU side of a Texture, handed to it through set_gpu. revision is the one last uploaded;
// width and height are the texture's own size even when a smaller picture is stored. The GL names
// are deleted only while alive is true, because after the painter is gone they belong to no live
// context.
struct GlTexture : GpuResource {
  GLuint id = 0;
  GLuint fbo = 0;
  int width = 0;
  int height = 0;
  uint64_t revision = 0;
  std::shared_ptr<bool> alive;
  ~GlTexture() override {
    if (!alive || !*alive) return;
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (id) glDeleteTextures(1, &id);
  }
};

namespace {

GLuint link_program(const std::string& fragment, std::string& error) {
  GLuint vs = gl::compile_shader(GL_VERTEX_SHADER, VERTEX_SOURCE, error);
  if (!vs) return 0;
  GLuint fs = gl::compile_shader(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  return gl::link_program({vs, fs}, error);
}

// Rounds c * a / 255 to the nearest integer: 200 at alpha 128 gives 25727 / 255 = 100, and alpha
// 255 leaves c unchanged.
uint8_t premultiply(uint8_t c, uint8_t a) { return static_cast<uint8_t>((c * a + 127) / 255); }

}  // namespace

// A linked program with its uniform locations. A uniform the shader does not use keeps location
// -1, and GL ignores writes to -1, so flush_view sets them without checking.
struct GlPainter::Program : GpuResource {
  GLuint id = 0;
  GLint target_size = -1, y_sign = -1, time = -1, screen_pixel = -1, screen_flip = -1, texture = -1;
  GLint world_x = -1, world_y = -1, world_origin = -1;
  std::shared_ptr<bool> alive;
  ~Program() override {
    if (alive && *alive && id) glDeleteProgram(id);
  }
  void locate() {
    target_size = glGetUniformLocation(id, "u_target_size");
    y_sign = glGetUniformLocation(id, "u_y_sign");
    time = glGetUniformLocation(id, "TIME");
    screen_pixel = glGetUniformLocation(id, "SCREEN_PIXEL_SIZE");
    screen_flip = glGetUniformLocation(id, "u_screen_flip");
    texture = glGetUniformLocation(id, "TEXTURE");
    world_x = glGetUniformLocation(id, "u_world_x");
    world_y = glGetUniformLocation(id, "u_world_y");
    world_origin = glGetUniformLocation(id, "u_world_origin");
  }
};

GlPainter::GlPainter() : context_alive_(std::make_shared<bool>(true)) {
  tess_ = std::make_unique<Tessellator>(vertices_, indices_);
}

// Needs the context current. The members holding GL objects are released before the flag turns
// false, since their destructors would otherwise skip the delete calls.
GlPainter::~GlPainter() {
  default_program_.reset();
  for (GeometryBuffers& b : ring_) {
    if (b.vao) glDeleteVertexArrays(1, &b.vao);
    if (b.vbo) glDeleteBuffers(1, &b.vbo);
    if (b.ibo) glDeleteBuffers(1, &b.ibo);
  }
  white_.reset();
  // Textures and shaders that outlive the painter must not touch its context any more.
  *context_alive_ = false;
}

Result<std::unique_ptr<GlPainter>> GlPainter::create() {
  if (epoxy_gl_version() < 30) return make_error("the graphics context is not OpenGL ES 3.0 capable");
  std::unique_ptr<GlPainter> p(new GlPainter());
  if (!p->init()) return make_error("the built-in canvas shaders did not compile");
  return p;
}

bool GlPainter::init() {
  std::string error;
  default_program_ = std::make_unique<Program>();
  default_program_->alive = context_alive_;
  default_program_->id = link_program(DEFAULT_FRAGMENT_SOURCE, error);
  if (!default_program_->id) {
    log_error("canvas shader: " + error);
    return false;
  }
  default_program_->locate();
  // glUniform writes to the program in use, so this comes before the loop. The values stay with
  // the program, so pairing sampler i with unit i once is enough.
  glUseProgram(default_program_->id);
  for (int i = 0; i < TEXTURE_SLOTS; ++i) {
    glUniform1i(glGetUniformLocation(default_program_->id, ("u_tex[" + std::to_string(i) + "]").c_str()), i);
  }
  // Commands without a texture sample this white pixel, so plain shapes use the same shader and
  // can share a batch with textured ones.
  white_ = std::make_unique<Texture>(Image(1, 1, Color(1, 1, 1, 1)));

  for (GeometryBuffers& b : ring_) setup_buffers(b);
  return true;
}

// The vertex array records the index buffer and, for each attribute, the vertex buffer bound when
// its pointer is set, so it is bound first and unbound last. Resizing the buffers later keeps
// their names, so this runs once per set.
void GlPainter::setup_buffers(GeometryBuffers& b) {
  glGenVertexArrays(1, &b.vao);
  glGenBuffers(1, &b.vbo);
  glGenBuffers(1, &b.ibo);
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, slot)));
  glBindVertexArray(0);
}

void GlPainter::finish() { glFinish(); }

unsigned GlPainter::texture_handle(const Texture& texture) {
  upload(texture);
  auto* gl = dynamic_cast<GlTexture*>(texture.gpu());
  return gl ? gl->id : 0;
}

unsigned GlPainter::target_framebuffer(const PaintTarget& target) {
  if (!target.texture) return 0;
  upload(*target.texture);
  return static_cast<GlTexture*>(target.texture->gpu())->fbo;
}

// Compiles a shader on first use and caches the program on it, so materials sharing a shader share
// the program. A program made by another painter fails the flag comparison and is replaced. A
// failed shader is marked, so later calls return nullptr without compiling again, and pick_slot
// batches the item without its material.
const GlPainter::Program* GlPainter::program_for(const ShaderMaterial* material) {
  if (!material || !material->shader) return nullptr;
  const Shader& shader = *material->shader;
  if (shader.failed()) return nullptr;
  if (auto* p = dynamic_cast<Program*>(shader.gpu()); p && p->alive == context_alive_) return p;
  std::string error;
  auto program = std::make_unique<Program>();
  program->alive = context_alive_;
  program->id = link_program(std::string(MATERIAL_PRELUDE) + shader.code() + MATERIAL_MAIN, error);
  if (!program->id) {
    log_error("shader " + shader.name() + " did not compile; its items draw without it:\n" + error);
    shader.mark_failed();
    return nullptr;
  }
  program->locate();
  Program* raw = program.get();
  shader.set_gpu(std::move(program));
  return raw;
}

int GlPainter::slot_for(const Texture* texture, const PaintItem& item, bool opaque) {
  // Most commands continue the batch of the one before with the same texture.
  if (&item == last_item_ && texture == last_texture_ && opaque == last_opaque_) return last_slot_;
  last_item_ = &item;
  last_texture_ = texture;
  last_opaque_ = opaque;
  last_slot_ = pick_slot(texture, item, opaque);
  return last_slot_;
}

// Returns the texture's slot in the last batch, or opens a batch and returns 0. Only the last
// batch may grow, which keeps the drawing order. A material batch takes one texture, for the
// single TEXTURE sampler; in a plain one a ninth distinct texture starts a new batch. The world
// transform matters only with a material, where it becomes a per-batch uniform. Call this before
// appending triangles, because the size of indices_ marks the batch boundary.
int GlPainter::pick_slot(const Texture* texture, const PaintItem& item, bool opaque) {
  const ShaderMaterial* material = program_for(item.material) ? item.material : nullptr;
  if (!batches_.empty()) {
    Batch& b = batches_.back();
    if (b.material == material && b.blend == item.blend && b.opaque == opaque && b.clipped == item.clipped &&
        (!item.clipped || b.clip == item.clip) && (!material || b.world == item.world)) {
      for (int i = 0; i < b.texture_count; ++i) {
        if (b.textures[i] == texture) return i;
      }
      if (b.texture_count < (material ? 1 : TEXTURE_SLOTS)) {
        b.textures[b.texture_count] = texture;
        return b.texture_count++;
      }
    }
    // A batch gets its length when the next one opens: started at 0 with 600 indices recorded, it
    // gets 600. flush_view closes the last one.
    b.index_count = static_cast<uint32_t>(indices_.size()) - b.first_index;
  }
  Batch& n = batches_.emplace_back();
  n.first_index = static_cast<uint32_t>(indices_.size());
  n.textures[0] = texture;
  n.texture_count = 1;
  n.material = material;
  n.world = item.world;
  n.blend = item.blend;
  n.opaque = opaque;
  n.clipped = item.clipped;
  n.clip = item.clip;
  return 0;
}

void GlPainter::begin(const PaintTarget& target) {
  target_ = target;
  // slot_for compares items by address, and a new view's item may sit where an old one did;
  // without this reset it could return a slot of a cleared batch.
  last_item_ = nullptr;
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

// Records one item; its triangles are drawn at end(). Batches keep raw pointers to the textures
// and the material, so these must stay alive until then. item.commands must not be null.
void GlPainter::paint(const PaintItem& item) {
  ++stats_.items;
  const CommandList& list = *item.commands;
  tess_->set_modulate(item.modulate);
  DrawCommand trimmed;
  for (const DrawCommand& command : list.commands) {
    ++stats_.commands;
    if (command.kind == DrawKind::Text) {
      text(command, list, item);
      continue;
    }
    const DrawCommand* drawn = &command;
    if (command.kind == DrawKind::TextureRect) {
      // The recorded command must stay whole for later frames, so a copy is trimmed. A rect with
      // nothing visible is skipped before it can open a batch.
      trimmed = command;
      if (!trim_to_visible(trimmed)) continue;
      drawn = &trimmed;
    }
    const DrawCommand& c = *drawn;
    const Texture* tex = c.texture ? c.texture : white_.get();
    tess_->set_slot(slot_for(tex, item, covers_opaquely(c, item)));
    tess_->set_transform(item.transform * c.transform);
    const Vec2 uv_scale{tex->width() > 0 ? 1.0f / tex->width() : 0.0f, tex->height() > 0 ? 1.0f / tex->height() : 0.0f};
    tess_->command(c, list, uv_scale);
  }
}

// Draws one quad per glyph in up to three passes over the whole string: shadow, outline, then
// fill. Whole passes keep one glyph's outline from covering its neighbour's fill. Glyphs are
// rasterised at about the size they cover on the target and scaled back by k, so the transform
// does not blur them.
void GlPainter::text(const DrawCommand& c, const CommandList& list, const PaintItem& item) {
  const Font* font = c.font;
  const TextStyle& st = list.text_styles[c.style];
  const Transform2D t = item.transform * c.transform;
  // The square root of the area factor gives one scale for an uneven transform: 2 by 8 gives 4. A
  // flattened transform gives 0 and returns below, before its inverse is needed.
  const float scale = std::sqrt(std::fabs(t.determinant()));
  if (!font || scale <= 0.0f || font->face_count() == 0) return;
  // Glyph pixels per local unit: the covered size, or more in an oversampled view.
  const float raster = std::max(scale, target_.text_oversampling);
  // Size 8 at raster 3 asks for 24-pixel glyphs, and k is then 1/3. The clamp limits the glyph
  // size under extreme zoom.
  const int px = std::clamp(static_cast<int>(std::lround(st.size * raster)), 1, 512);
  const float k = 1.0f / raster;  // local units per glyph pixel
  // Start on a whole target pixel so glyphs land on the pixel grid.
  const Vec2 origin = t.xform(c.a);
  // The rounding step is in target pixels and goes back to local units through the inverse basis:
  // at scale 2 an origin at 10.3 moves by -0.3, which is -0.15 locally.
  const Vec2 start = c.a + t.affine_inverse().basis_xform(origin.round() - origin);
  const std::string_view s = list.text_of(c);
  const int outline = st.outline_size > 0 ? std::max(1, static_cast<int>(std::lround(st.outline_size * raster))) : 0;

  struct Pass {
    int outline;
    Color color;
    Vec2 offset;
  };
  Pass passes[3];
  int count = 0;
  if (st.shadow_color.a > 0) passes[count++] = {outline, st.shadow_color, st.shadow_offset};
  if (outline > 0 && st.outline_color.a > 0) passes[count++] = {outline, st.outline_color, {}};
  passes[count++] = {0, c.color, {}};

  tess_->set_transform(t);
  for (int p = 0; p < count; ++p) {
    float pen = 0.0f;  // glyph pixels along the baseline
    for (size_t i = 0; i < s.size();) {
      const Glyph& g = font->glyph(next_codepoint(s, i), px, passes[p].outline);
      if (g.page) {
        tess_->set_slot(slot_for(g.page, item, false));
        // Only the drawn position is rounded, not the pen, so rounding errors do not add up:
        // advances of 5.4 put the first three glyphs at 0, 5 and 11.
        const Vec2 at = start + passes[p].offset + Vec2{(std::round(pen) + g.offset.x) * k, g.offset.y * k};
        const Vec2 inv{1.0f / g.page->width(), 1.0f / g.page->height()};
        tess_->quad({at, g.src.size * k}, {g.src.position * inv, g.src.size * inv}, passes[p].color);
      }
      pen += g.advance;
    }
  }
}

// Brings the GPU copy to the texture's current revision, with a partial update where possible. It
// can change the texture bound to unit 0 and, for a render target, the bound framebuffer, so
// earlier bindings do not survive it.
void GlPainter::upload(const Texture& texture) {
  auto* gl = dynamic_cast<GlTexture*>(texture.gpu());
  // An upload made by another painter (an earlier context) is stale here.
  if (gl && gl->alive != context_alive_) gl = nullptr;
  if (gl && gl->revision == texture.revision()) return;
  const Rect2 changed = texture.take_changed_region();
  // A partial update needs storage of the same size. Mipmapped textures take the full path,
  // because their smaller levels are rebuilt from the whole picture.
  if (gl && !texture.is_render_target() && gl->width == texture.width() && gl->height == texture.height() &&
      changed.has_area() && !texture.options().mipmaps) {
    upload_region(*gl, texture, changed);
    gl->revision = texture.revision();
    return;
  }
  if (!gl) {
    auto made = std::make_unique<GlTexture>();
    made->alive = context_alive_;
    glGenTextures(1, &made->id);
    gl = made.get();
    texture.set_gpu(std::move(made));
  }
  gl->revision = texture.revision();
  gl->width = texture.width();
  gl->height = texture.height();
  const TextureOptions& o = texture.options();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gl->id);
  const bool mip = o.mipmaps && !texture.is_render_target();
  const GLint mag = o.filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
  const GLint min = mip ? (o.filter == TextureFilter::Linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  const GLint wrap = o.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (texture.is_render_target()) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (!gl->fbo) glGenFramebuffers(1, &gl->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, gl->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl->id, 0);
    return;
  }
  if (!texture.has_pixels()) {
    // Its pixels were let go after an upload to an earlier context: it shows transparent here.
    log_warning("texture " + texture.source_path() + " has no pixels left to upload again");
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return;
  }
  // Pixel art stored larger than its grid (each art pixel a uniform block) is kept at its own grid
  // size: drawn with nearest filtering through the same texture coordinates it looks the same, in
  // a sixteenth of the memory for 4x art. Only for pictures whose pixels nobody reads back.
  const bool shrinkable = !o.keep_pixels && !mip && o.filter == TextureFilter::Nearest && !o.raw_data;
  const int factor = shrinkable ? texture.image().block_factor() : 1;
  const Image small = factor > 1 ? texture.image().downscaled(factor) : Image();
  const Image& stored = factor > 1 ? small : texture.image();
  // Premultiplying comes before mipmap generation and filtering, so the hidden colours of
  // transparent pixels do not bleed into visible edges.
  premultiply_rows(stored, 0, 0, stored.width(), stored.height(), o.raw_data);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, stored.width(), stored.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               upload_scratch_.data());
  if (mip) glGenerateMipmap(GL_TEXTURE_2D);
  texture.release_pixels_after_upload();
  // One big picture must not keep its scratch copy for the rest of the run.
  if (upload_scratch_.capacity() > MAX_KEPT_SCRATCH) std::vector<uint8_t>().swap(upload_scratch_);
}

// The region is widened to whole pixels and clamped to the texture: x from 2.5 to 5.2 uploads
// columns 2 to 5. An empty result uploads nothing.
void GlPainter::upload_region(const GlTexture& gl, const Texture& texture, const Rect2& region) {
  const int x0 = std::max(0, static_cast<int>(region.position.x));
  const int y0 = std::max(0, static_cast<int>(region.position.y));
  const int x1 = std::min(texture.width(), static_cast<int>(std::ceil(region.end().x)));
  const int y1 = std::min(texture.height(), static_cast<int>(std::ceil(region.end().y)));
  if (x1 <= x0 || y1 <= y0 || !texture.has_pixels()) return;
  premultiply_rows(texture.image(), x0, y0, x1 - x0, y1 - y0, texture.options().raw_data);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gl.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, upload_scratch_.data());
}

// Leaves the rectangle in upload_scratch_ as tightly packed RGBA rows, replacing the previous
// contents, so it must be uploaded before the next call. The rectangle has to lie inside the
// image, as no bounds are checked here.
void GlPainter::premultiply_rows(const Image& image, int x, int y, int w, int h, bool raw) {
  upload_scratch_.resize(static_cast<size_t>(w) * h * 4);
  uint8_t* out = upload_scratch_.data();
  for (int row = 0; row < h; ++row) {
    const uint8_t* in = image.row(y + row) + static_cast<size_t>(x) * 4;
    if (raw) {
      std::memcpy(out, in, static_cast<size_t>(w) * 4);
      out += static_cast<size_t>(w) * 4;
      continue;
    }
    for (int i = 0; i < w * 4; i += 4, out += 4) {
      const uint8_t a = in[i + 3];
      out[0] = premultiply(in[i], a);
      out[1] = premultiply(in[i + 1], a);
      out[2] = premultiply(in[i + 2], a);
      out[3] = a;
    }
  }
}

void GlPainter::bind_target(const PaintTarget& target) {
  if (target.texture) {
    upload(*target.texture);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GlTexture*>(target.texture->gpu())->fbo);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(0, 0, target.width, target.height);
}

// The program must already be in use. Parameters it does not use have no location and are skipped,
// as are null textures. Material textures take units above the batch's own, and since upload may
// rebind unit 0, flush_view binds the batch textures after this call.
void GlPainter::apply_material(const Program& program, const ShaderMaterial& material) {
  int unit = MATERIAL_UNIT_BASE;
  for (const auto& [name, value] : material.params()) {
    const GLint loc = glGetUniformLocation(program.id, name.c_str());
    if (loc < 0) continue;
    if (const float* f = std::get_if<float>(&value)) {
      glUniform1f(loc, *f);
    } else if (const Vec2* v = std::get_if<Vec2>(&value)) {
      glUniform2f(loc, v->x, v->y);
    } else if (const Color* c = std::get_if<Color>(&value)) {
      glUniform4f(loc, c->r, c->g, c->b, c->a);
    } else if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&value); t && *t) {
      upload(**t);
      glActiveTexture(GL_TEXTURE0 + unit);
      glBindTexture(GL_TEXTURE_2D, static_cast<GlTexture*>((*t)->gpu())->id);
      glUniform1i(loc, unit++);
    }
  }
}

void GlPainter::flush_view() {
  if (!batches_.empty()) batches_.back().index_count = static_cast<uint32_t>(indices_.size()) - batches_.back().first_index;
  // Upload first: uploads bind textures and may bind a render target's framebuffer.
  for (const Batch& b : batches_) {
    for (int i = 0; i < b.texture_count; ++i) upload(*b.textures[i]);
  }
  bind_target(target_);
  // glClear obeys the scissor rectangle, so scissoring is turned off to reach the whole target. A
  // view without batches is still cleared.
  if (target_.clear) {
    const Color& c = target_.clear_color;
    glDisable(GL_SCISSOR_TEST);
    glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  if (batches_.empty()) return;
  // Each flush moves to the next buffers in the ring, so it is less likely to overwrite data the
  // GPU is still reading, which could make the driver wait.
  GeometryBuffers& geo = ring_[ring_next_];
  ring_next_ = (ring_next_ + 1) % BUFFER_RING;
  glBindVertexArray(geo.vao);
  glBindBuffer(GL_ARRAY_BUFFER, geo.vbo);
  if (vertices_.size() > geo.vertex_capacity) {
    geo.vertex_capacity = vertices_.size() + vertices_.size() / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geo.vertex_capacity * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geo.ibo);
  if (indices_.size() > geo.index_capacity) {
    geo.index_capacity = indices_.size() + indices_.size() / 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geo.index_capacity * sizeof(uint32_t)), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data());
  glEnable(GL_BLEND);
  const bool window = target_.texture == nullptr;
  const float y_sign = window ? 1.0f : -1.0f;
  const Program* current = nullptr;
  BlendMode blend = BlendMode::Add;
  bool blending = true;
  bool first = true;
  for (const Batch& b : batches_) {
    if (b.index_count == 0) continue;
    const Program* program = b.material ? program_for(b.material) : default_program_.get();
    if (program != current) {
      current = program;
      glUseProgram(program->id);
      glUniform2f(program->target_size, float(target_.width), float(target_.height));
      glUniform1f(program->y_sign, y_sign);
    }
    // Set for each material batch even when the program stays the same, because two materials may
    // share a shader with different parameters.
    if (b.material) {
      glUniform1f(program->time, static_cast<float>(target_.time));
      glUniform2f(program->screen_pixel, 1.0f / target_.width, 1.0f / target_.height);
      glUniform1f(program->screen_flip, window ? 1.0f : 0.0f);
      glUniform1i(program->texture, 0);
      // Target pixels back to the items' world, for WORLD_POSITION.
      const Transform2D to_world = b.world.affine_inverse();
      glUniform2f(program->world_x, to_world.x.x, to_world.x.y);
      glUniform2f(program->world_y, to_world.y.x, to_world.y.y);
      glUniform2f(program->world_origin, to_world.origin.x, to_world.origin.y);
      apply_material(*program, *b.material);
    }
    for (int i = 0; i < b.texture_count; ++i) {
      glActiveTexture(GL_TEXTURE0 + i);
      glBindTexture(GL_TEXTURE_2D, static_cast<GlTexture*>(b.textures[i]->gpu())->id);
    }
    // The starting value of blend need not match GL's state, so first forces the function to be
    // set once. Add sums the premultiplied colours and leaves the target's alpha as it was.
    if (first || b.blend != blend) {
      blend = b.blend;
      if (blend == BlendMode::Add) {
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
      } else {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
    }
    first = false;
    // True in both mismatches: an opaque batch while blending is on, or any other batch while it
    // is off.
    if (b.opaque == blending) {
      blending = !b.opaque;
      if (blending) {
        glEnable(GL_BLEND);
      } else {
        glDisable(GL_BLEND);
      }
    }
    const Rect2 whole(0, 0, float(target_.width), float(target_.height));
    if (b.clipped || target_.view_clipped) {
      Rect2 r = b.clipped ? b.clip : target_.view_clip;
      if (b.clipped && target_.view_clipped) r = r.intersection(target_.view_clip);
      count_pixels(b, r.intersection(whole));
      // Rounded outward, so a clip edge inside a pixel keeps that pixel. GL rejects negative
      // sizes, hence the max with 0.
      const int x = static_cast<int>(std::floor(r.position.x));
      const int y = static_cast<int>(std::floor(r.position.y));
      const int w = std::max(0, static_cast<int>(std::ceil(r.end().x)) - x);
      const int h = std::max(0, static_cast<int>(std::ceil(r.end().y)) - y);
      glEnable(GL_SCISSOR_TEST);
      // GL counts window rows from the bottom: in a 270-high window a clip from y 10 to 60 starts
      // at 270 - 60 = 210. Render targets are drawn top row first and need no flip.
      glScissor(x, window ? target_.height - (y + h) : y, w, h);
    } else {
      glDisable(GL_SCISSOR_TEST);
      count_pixels(b, whole);
    }
    const auto before = std::chrono::steady_clock::now();
    // The offset into the index buffer is in bytes: index 600 starts at 2400.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.index_count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(b.first_index) * sizeof(uint32_t)));
    stats_.driver_draw_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
    ++stats_.draw_calls;
  }
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBindVertexArray(0);
  stats_.vertices += static_cast<int>(vertices_.size());
}

// Adds the batch's clipped triangle areas to the statistics. Overlapping triangles count each
// time, so the total can exceed the target's size.
void GlPainter::count_pixels(const Batch& b, const Rect2& clip) {
  if (clip.size.x <= 0 || clip.size.y <= 0) return;
  double area = 0;
  const uint32_t last = b.first_index + b.index_count;
  for (uint32_t i = b.first_index; i + 2 < last; i += 3) {
    const Vertex& p = vertices_[indices_[i]];
    const Vertex& q = vertices_[indices_[i + 1]];
    const Vertex& r = vertices_[indices_[i + 2]];
    area += covered_area({p.x, p.y}, {q.x, q.y}, {r.x, r.y}, clip);
  }
  stats_.pixels_drawn += area;
  if (b.opaque) stats_.pixels_unblended += area;
}

void GlPainter::end() { flush_view(); }

// Call after the frame's last view: the counters add up over the views since the previous present,
// then move to last_stats_ and restart. Without a swap callback only the counters change.
void GlPainter::present() {
  if (swap_) swap_(swap_user_);
  last_stats_ = stats_;
  stats_ = {};
}

// Returns the target as an image with straight alpha. A texture target is not uploaded here, so
// one without a framebuffer gives an error. glReadPixels waits for pending drawing, which makes
// this slow.
Result<Image> GlPainter::read_pixels(const PaintTarget& target) {
  if (target.width <= 0 || target.height <= 0) return make_error("the view has no pixels");
  if (target.texture) {
    auto* gl = dynamic_cast<GlTexture*>(target.texture->gpu());
    if (!gl || !gl->fbo) return make_error("the viewport has not been drawn yet");
    glBindFramebuffer(GL_FRAMEBUFFER, gl->fbo);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  Image img(target.width, target.height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, img.data().data());
  if (glGetError() != GL_NO_ERROR) return make_error("reading the pixels back failed");
  // Window rows come bottom-up; render targets are drawn top row first.
  if (!target.texture) img.flip_vertically();
  std::vector<uint8_t>& px = img.data();
  // Undoes the premultiplication, at the cost of some rounding: 200 at alpha 128 was stored as 100
  // and comes back as 199. Alpha 0 would divide by zero, and 255 needs no change. Additive drawing
  // raises colour but not alpha, so a colour can exceed its alpha; min holds the result at 255.
  for (size_t i = 0; i < px.size(); i += 4) {
    const uint8_t a = px[i + 3];
    if (a == 0 || a == 255) continue;
    for (int k = 0; k < 3; ++k) px[i + k] = static_cast<uint8_t>(std::min(255, (px[i + k] * 255 + a / 2) / a));
  }
  return img;
}

}  // namespace eng
