/*
 * Renders one view's list of world draws with OpenGL ES, and runs compute passes. draw() uploads
 * meshes and instances, fills the shadow map, then paints backdrop, rear quads, surfaces and front
 * quads into its own target, which it resolves into the frame's framebuffer. Programs and buffers
 * hang on the engine objects they belong to and carry the token of the context they were made in;
 * under another token they are built again. Geometry must be prepared before bind_geometry() and
 * draw_geometry() use it. Both draw() and run_compute() end in restore_state(), as the context is
 * shared with the 2D painter.
 */
#include "engine/render3d/gl_world_painter.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/render/gl_painter.hpp"
#include "engine/render/gl_program.hpp"
#include "engine/render/shader.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/render3d/compute_pass.hpp"
#include "engine/render3d/instanced_mesh.hpp"
#include "engine/render3d/mesh.hpp"
#include "engine/render3d/primitive_meshes.hpp"
#include "engine/render3d/shader_3d_source.hpp"

namespace eng {

namespace {

constexpr int ALBEDO_UNIT = 0;
constexpr int SHADOW_UNIT = 1;
// Textures of globals and material parameters count up from here, so they cannot displace the
// albedo picture or the shadow map.
constexpr int PARAM_UNIT_BASE = 2;
// Position 3, normal 3, uv 2 and colour 4 make twelve floats, 48 bytes a vertex. prepare_mesh()
// packs this order and set_vertex_attributes() describes it, so all three change together.
constexpr int FLOATS_PER_VERTEX = 12;

// Negates the clip-space y row (at() takes column, then row). This mirrors the picture and
// reverses the winding of its triangles, which draw() answers by switching the front face.
Projection flip_y(Projection p) {
  for (int c = 0; c < 4; ++c) p.at(c, 1) = -p.at(c, 1);
  return p;
}

}  // namespace

// --- GPU objects kept on engine objects ---------------------------------------------------------

struct GlMeshBuffers : GpuResource {
  struct Surface {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei index_count = 0;
  };
  std::vector<Surface> surfaces;
  uint64_t revision = 0;
  // While this reads true the GL names may be deleted. A pointer other than the painter's token_
  // marks buffers made in another context.
  std::shared_ptr<bool> alive;
  void release() {
    for (Surface& s : surfaces) {
      glDeleteVertexArrays(1, &s.vao);
      glDeleteBuffers(1, &s.vbo);
      glDeleteBuffers(1, &s.ibo);
    }
    surfaces.clear();
  }
  ~GlMeshBuffers() override {
    // Once the context is gone its names mean nothing, and deleting them could hit objects of a
    // newer context that reuse the numbers.
    if (alive && *alive) release();
  }
};

struct GlInstanceBuffers : GpuResource {
  GLuint instance_buffer = 0, command_buffer = 0;
  std::vector<GLuint> vaos;  // one per surface: the mesh's vertices and these instances
  uint64_t mesh_revision = 0;
  // The instance layout last uploaded whole; a different revision makes prepare_instances()
  // allocate the storage again instead of patching it.
  uint64_t layout_revision = 0;
  // Compared by address only, to notice that the instances now use another mesh.
  const Mesh* mesh = nullptr;
  std::shared_ptr<bool> alive;
  void release_vaos() {
    if (!vaos.empty()) glDeleteVertexArrays(static_cast<GLsizei>(vaos.size()), vaos.data());
    vaos.clear();
  }
  ~GlInstanceBuffers() override {
    if (!alive || !*alive) return;
    release_vaos();
    glDeleteBuffers(1, &instance_buffer);
    glDeleteBuffers(1, &command_buffer);
  }
};

struct GlComputeProgram : GpuResource {
  GLuint id = 0;
  GLint params = -1;
  uint64_t revision = 0;
  // Kept together with the revision, so a program that does not compile is tried and logged once
  // for each source revision, not in every frame.
  bool failed = false;
  std::shared_ptr<bool> alive;
  ~GlComputeProgram() override {
    if (alive && *alive && id) glDeleteProgram(id);
  }
};

struct GlWorldProgram {
  GLuint id = 0;
  // A uniform the program does not use stays at -1, which the glUniform calls ignore, so the
  // built-in ones are set without a test.
  GLint model = -1, view = -1, projection = -1, light_matrix = -1, time = -1;
  GLint albedo = -1, albedo_texture = -1, has_texture = -1, roughness = -1, alpha_scissor = -1, mode = -1;
  GLint lit = -1, burley = -1, shadow_catcher = -1, light_dir = -1, light_color = -1, ambient = -1, shadow_on = -1, shadow_map = -1;
  GLint camera_position = -1, instanced = -1;
  mutable std::unordered_map<std::string, GLint> named;
  GLint location(const std::string& name) const {
    auto it = named.find(name);
    if (it != named.end()) return it->second;
    const GLint loc = glGetUniformLocation(id, name.c_str());
    // A missing name is remembered as -1 too, so a parameter the shader does not use costs one GL
    // lookup instead of one for each draw.
    named.emplace(name, loc);
    return loc;
  }
};

// The programs of one shader (or of the standard material): plain and instanced.
struct GlShaderPrograms : GpuResource {
  std::unique_ptr<GlWorldProgram> variants[2];
  bool failed[2] = {false, false};
  std::shared_ptr<bool> alive;
  ~GlShaderPrograms() override {
    if (!alive || !*alive) return;
    for (auto& v : variants) {
      if (v) glDeleteProgram(v->id);
    }
  }
};

// The colour and depth a view is drawn into. Renderbuffers are enough because nothing samples
// them; draw() only blits the colour out.
struct GlWorldPainter::Target {
  int width = 0, height = 0, samples = 0;
  GLuint fbo = 0, color = 0, depth = 0;
  ~Target() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
  }
};

struct GlWorldPainter::ShadowMap {
  int size = 0;
  GLuint fbo = 0, depth = 0;
  ~ShadowMap() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &depth);
  }
};

// --- Set-up ---------------------------------------------------------------------------------------

GlWorldPainter::GlWorldPainter(GlPainter& painter) : painter_(&painter), token_(painter.context_token()) {
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // Compute shaders and indirect draws came with GLES 3.1: version 3.0 fails both tests, 3.1
  // passes the second.
  compute_ = major > 3 || (major == 3 && minor >= 1);
  if (!compute_) log_warning("3D: this GLES " + std::to_string(major) + "." + std::to_string(minor) +
                             " context has no compute shaders; compute passes are skipped and indirect draws use their CPU counts");
  glGetIntegerv(GL_MAX_SAMPLES, &max_samples_);
  max_samples_ = std::max(1, max_samples_);
  glGenSamplers(1, &sampler_nearest_);
  glGenSamplers(1, &sampler_linear_);
  // A sampler object overrides the filter and wrap settings of the texture on its unit, so two
  // materials can show one picture with different filters without changing the texture.
  for (GLuint s : {sampler_nearest_, sampler_linear_}) {
    const GLint f = s == sampler_nearest_ ? GL_NEAREST : GL_LINEAR;
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, f);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, f);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  quad_mesh_ = make_quad_mesh({1, 1});
  // One unit quad and this material serve the backdrop and the composition quads. Without culling
  // a quad shows from both sides; without the depth test it is not hidden by depth and writes none
  // either.
  quad_material_.shading = Material3D::Shading::Unshaded;
  quad_material_.cull_back_faces = false;
  quad_material_.depth_test = false;
}

GlWorldPainter::~GlWorldPainter() {
  if (!*token_) return;
  glDeleteSamplers(1, &sampler_nearest_);
  glDeleteSamplers(1, &sampler_linear_);
}

// Keeps one target and reuses it while size and sample count match. The count is clamped before
// they are compared: where 4 is the limit, a request for 8 is stored as 4, and the next request
// for 8 finds it again.
GlWorldPainter::Target& GlWorldPainter::target_for(int width, int height, int samples) {
  if (samples > max_samples_) {
    if (!msaa_warned_) log_warning("3D: " + std::to_string(samples) + "x multisampling is more than this context allows; using " +
                                   std::to_string(max_samples_) + "x");
    msaa_warned_ = true;
    samples = max_samples_;
  }
  if (target_ && target_->width == width && target_->height == height && target_->samples == samples) return *target_;
  target_ = std::make_unique<Target>();
  Target& t = *target_;
  t.width = width, t.height = height, t.samples = samples;
  glGenFramebuffers(1, &t.fbo);
  glGenRenderbuffers(1, &t.color);
  glGenRenderbuffers(1, &t.depth);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glBindRenderbuffer(GL_RENDERBUFFER, t.color);
  // Zero asks for plain single-sampled storage. Colour and depth need the same sample count, or
  // the framebuffer is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) log_error("3D: the view's framebuffer is incomplete");
  return t;
}

// Compiles a variant when it is first asked for. The result is nullptr when that failed, and
// callers then skip the surface.
const GlWorldPainter::Program* GlWorldPainter::program_for(const Material3D& material, bool instanced) {
  // A custom shader keeps its programs on itself; the standard material's are kept here.
  const Shader* shader = material.shader.get();
  GlShaderPrograms* programs = nullptr;
  if (shader) {
    programs = dynamic_cast<GlShaderPrograms*>(shader->gpu());
    // Programs from another context are of no use here, so the whole holder is replaced, along
    // with both variants and their failed flags.
    if (!programs || programs->alive != token_) {
      auto made = std::make_unique<GlShaderPrograms>();
      made->alive = token_;
      programs = made.get();
      shader->set_gpu(std::move(made));
    }
  } else {
    if (!standard_) {
      standard_ = std::make_unique<GlShaderPrograms>();
      standard_->alive = token_;
    }
    programs = standard_.get();
  }
  const int v = instanced ? 1 : 0;
  if (programs->variants[v]) return programs->variants[v].get();
  // Without this flag a shader that does not compile would be compiled and logged again for each
  // surface in each frame.
  if (programs->failed[v]) return nullptr;
  const Shader3DSource src = make_shader_3d_source(shader ? shader->code() : std::string(), instanced);
  std::string error;
  GLuint vs = gl::compile_shader(GL_VERTEX_SHADER, src.vertex, error);
  GLuint fs = vs ? gl::compile_shader(GL_FRAGMENT_SHADER, src.fragment, error) : 0;
  GLuint id = fs ? gl::link_program({vs, fs}, error) : 0;
  // The fragment stage failed, so the vertex shader never reached link_program() and is deleted
  // here.
  if (!fs && vs) glDeleteShader(vs);
  if (!id) {
    log_error("3D shader " + (shader ? shader->name() : std::string("(standard)")) + " did not compile; its surfaces are not drawn:\n" +
              error);
    programs->failed[v] = true;
    return nullptr;
  }
  auto p = std::make_unique<GlWorldProgram>();
  p->id = id;
  auto loc = [id](const char* n) { return glGetUniformLocation(id, n); };
  p->model = loc("MODEL_MATRIX"), p->view = loc("VIEW_MATRIX"), p->projection = loc("PROJECTION_MATRIX");
  p->light_matrix = loc("u_light_matrix"), p->time = loc("TIME");
  p->albedo = loc("u_albedo"), p->albedo_texture = loc("u_albedo_texture"), p->has_texture = loc("u_has_texture");
  p->roughness = loc("u_roughness"), p->alpha_scissor = loc("u_alpha_scissor"), p->mode = loc("u_mode");
  p->lit = loc("u_lit"), p->burley = loc("u_burley"), p->shadow_catcher = loc("u_shadow_catcher"), p->light_dir = loc("u_light_dir");
  p->light_color = loc("u_light_color"), p->ambient = loc("u_ambient"), p->shadow_on = loc("u_shadow_on");
  p->shadow_map = loc("u_shadow_map"), p->camera_position = loc("CAMERA_POSITION"), p->instanced = loc("u_instanced");
  // glUniform1i acts on the program in use. Sampler uniforms start at unit 0, so the two are given
  // units of their own at once.
  glUseProgram(id);
  glUniform1i(p->albedo_texture, ALBEDO_UNIT);
  glUniform1i(p->shadow_map, SHADOW_UNIT);
  programs->variants[v] = std::move(p);
  return programs->variants[v].get();
}

// --- Geometry -------------------------------------------------------------------------------------

namespace {

// Attributes 0 to 3 start at bytes 0, 12, 24 and 32 of a vertex. The calls record the bound
// GL_ARRAY_BUFFER in the bound vertex array, so both must be bound beforehand.
void set_vertex_attributes() {
  const GLsizei stride = FLOATS_PER_VERTEX * sizeof(float);
  const GLint sizes[4] = {3, 3, 2, 4};
  size_t offset = 0;
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    offset += static_cast<size_t>(sizes[i]) * sizeof(float);
  }
}

// Feeds attributes 4 to 8 with five vec4s, at bytes 0, 16, 32, 48 and 64 of an instance. Divisor 1
// advances them once an instance instead of once a vertex.
void set_instance_attributes(GLuint buffer) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const GLsizei stride = InstancedMesh::FLOATS_PER_INSTANCE * sizeof(float);
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(static_cast<size_t>(i) * 4 * sizeof(float)));
    glVertexAttribDivisor(4 + i, 1);
  }
}

}  // namespace

// Returns at once when buffers of this context already hold the mesh's revision. Otherwise each
// surface gets new GL objects, so vertex arrays that name the old buffers must be rebuilt;
// prepare_instances() learns of that from the revision.
void GlWorldPainter::prepare_mesh(const Mesh& mesh) {
  auto* gl = dynamic_cast<GlMeshBuffers*>(mesh.gpu());
  if (gl && gl->alive != token_) gl = nullptr;
  if (gl && gl->revision == mesh.revision()) return;
  if (!gl) {
    auto made = std::make_unique<GlMeshBuffers>();
    made->alive = token_;
    gl = made.get();
    // The mesh now owns the buffers; gl stays valid because only the owning pointer moves.
    mesh.set_gpu(std::move(made));
  }
  gl->release();
  gl->revision = mesh.revision();
  std::vector<float> packed;
  for (const MeshSurface& s : mesh.surfaces) {
    GlMeshBuffers::Surface out;
    packed.clear();
    packed.reserve(s.vertices.size() * FLOATS_PER_VERTEX);
    for (const MeshVertex& v : s.vertices) {
      const float f[FLOATS_PER_VERTEX] = {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z,
                                          v.uv.x,       v.uv.y,       v.color.r,    v.color.g,  v.color.b,  v.color.a};
      packed.insert(packed.end(), f, f + FLOATS_PER_VERTEX);
    }
    glGenVertexArrays(1, &out.vao);
    glGenBuffers(1, &out.vbo);
    glGenBuffers(1, &out.ibo);
    glBindVertexArray(out.vao);
    glBindBuffer(GL_ARRAY_BUFFER, out.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(float)), packed.data(), GL_STATIC_DRAW);
    set_vertex_attributes();
    // The index buffer binding is stored in the bound vertex array, so it has to be made before
    // that is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.indices.size() * sizeof(uint32_t)), s.indices.data(), GL_STATIC_DRAW);
    out.index_count = static_cast<GLsizei>(s.indices.size());
    glBindVertexArray(0);
    gl->surfaces.push_back(out);
  }
}

namespace {

// Writes one command for each surface: index count, instance count, first index, base vertex and a
// reserved zero, the order in which GL reads them. Surfaces of 36 and 6 indices with 10 instances
// give {36, 10, 0, 0, 0} and {6, 10, 0, 0, 0}. An instance count that a compute pass left in the
// buffer is overwritten.
void write_commands(const InstancedMesh& im, const GlInstanceBuffers& gl, const GlMeshBuffers& mesh) {
  std::vector<uint32_t> words;
  for (const GlMeshBuffers::Surface& s : mesh.surfaces) {
    const uint32_t cmd[InstancedMesh::COMMAND_WORDS] = {static_cast<uint32_t>(s.index_count), static_cast<uint32_t>(im.drawn_count()), 0, 0, 0};
    words.insert(words.end(), cmd, cmd + InstancedMesh::COMMAND_WORDS);
  }
  // A mesh without surfaces still gets one zeroed command, so the buffer has storage to bind and
  // to read back.
  if (words.empty()) words.assign(InstancedMesh::COMMAND_WORDS, 0);
  glBindBuffer(GL_DRAW_INDIRECT_BUFFER, gl.command_buffer);
  glBufferData(GL_DRAW_INDIRECT_BUFFER, static_cast<GLsizeiptr>(words.size() * sizeof(uint32_t)), words.data(), GL_DYNAMIC_DRAW);
  glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
}

}  // namespace

// Brings the mesh, the instance data, the vertex arrays and the commands up to date, in this order
// because the later ones refer to the earlier. The instances must have a mesh.
void GlWorldPainter::prepare_instances(const InstancedMesh& im) {
  prepare_mesh(*im.mesh());
  auto* meshgl = static_cast<GlMeshBuffers*>(im.mesh()->gpu());
  auto* gl = dynamic_cast<GlInstanceBuffers*>(im.gpu());
  if (gl && gl->alive != token_) gl = nullptr;
  if (!gl) {
    auto made = std::make_unique<GlInstanceBuffers>();
    made->alive = token_;
    gl = made.get();
    glGenBuffers(1, &gl->instance_buffer);
    glGenBuffers(1, &gl->command_buffer);
    im.set_gpu(std::move(made));
  }
  int first = 0, count = 0;
  const bool changed = im.take_changed(first, count);
  if (gl->layout_revision != im.layout_revision()) {
    gl->layout_revision = im.layout_revision();
    // The storage is replaced under the same buffer name, so the vertex arrays that refer to it
    // stay valid.
    glBindBuffer(GL_ARRAY_BUFFER, gl->instance_buffer);
    // Room for at least one float is made, so the buffer has storage even without instances.
    const size_t bytes = std::max<size_t>(1, im.data().size()) * sizeof(float);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), im.data().empty() ? nullptr : im.data().data(), GL_DYNAMIC_DRAW);
  } else if (changed && count > 0) {
    glBindBuffer(GL_ARRAY_BUFFER, gl->instance_buffer);
    const size_t per = InstancedMesh::FLOATS_PER_INSTANCE;
    // Sends the changed instances only: at 20 floats each, first 3 and count 2 write 160 bytes
    // from byte 240.
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * per * sizeof(float)), static_cast<GLsizeiptr>(count * per * sizeof(float)),
                    im.data().data() + first * per);
  }
  // Vertex arrays hold buffer names, so they are out of date as soon as the instances use another
  // mesh or the mesh was uploaded again.
  if (gl->mesh != im.mesh().get() || gl->mesh_revision != im.mesh()->revision() || gl->vaos.size() != meshgl->surfaces.size()) {
    gl->release_vaos();
    gl->mesh = im.mesh().get();
    gl->mesh_revision = im.mesh()->revision();
    for (const GlMeshBuffers::Surface& s : meshgl->surfaces) {
      GLuint vao = 0;
      glGenVertexArrays(1, &vao);
      glBindVertexArray(vao);
      glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
      set_vertex_attributes();
      set_instance_attributes(gl->instance_buffer);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
      glBindVertexArray(0);
      gl->vaos.push_back(vao);
    }
    // The answer is not needed: the commands are written in any case, as the index counts may be
    // different now.
    im.take_command_changed();
    write_commands(im, *gl, *meshgl);
  } else if (im.take_command_changed()) {
    // Without a change the commands are left alone, which keeps an instance count written by a
    // compute pass.
    write_commands(im, *gl, *meshgl);
  }
}

// Relies on prepare_mesh() or prepare_instances() having run for this draw in the current context.
void GlWorldPainter::bind_geometry(const WorldDraw& d) {
  if (d.instances) {
    glBindVertexArray(static_cast<GlInstanceBuffers*>(d.instances->gpu())->vaos[static_cast<size_t>(d.surface)]);
  } else {
    glBindVertexArray(static_cast<GlMeshBuffers*>(d.mesh->gpu())->surfaces[static_cast<size_t>(d.surface)].vao);
  }
}

// For an instanced draw, d.mesh has to be the mesh of d.instances: that is the one
// prepare_instances() uploads, while the index count is read through d.mesh.
void GlWorldPainter::draw_geometry(const WorldDraw& d, DrawStats3D& stats) {
  const auto& surf = static_cast<GlMeshBuffers*>(d.mesh->gpu())->surfaces[static_cast<size_t>(d.surface)];
  if (!d.instances) {
    glDrawElements(GL_TRIANGLES, surf.index_count, GL_UNSIGNED_INT, nullptr);
    ++stats.instances;
    return;
  }
  auto* gl = static_cast<GlInstanceBuffers*>(d.instances->gpu());
  if (d.instances->options().use_indirect && compute_) {
    // Every surface draws the instance count of the first command, which compute passes write.
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, gl->command_buffer);
    // Surface 0 reads the first command itself. The others have its instance count copied into
    // their own: at five words a command, surface 2 gets bytes 4 to 7 copied to bytes 44 to 47.
    // One buffer may be both source and destination because the ranges do not overlap.
    if (d.surface > 0) {
      glBindBuffer(GL_COPY_WRITE_BUFFER, gl->command_buffer);
      glCopyBufferSubData(GL_DRAW_INDIRECT_BUFFER, GL_COPY_WRITE_BUFFER, 4, static_cast<GLintptr>(d.surface * InstancedMesh::COMMAND_WORDS * 4 + 4), 4);
    }
    // The last argument is a byte offset into the bound indirect buffer, not an address: 40 for
    // surface 2 at five words a command.
    glDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(d.surface) * InstancedMesh::COMMAND_WORDS * sizeof(uint32_t)));
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
  } else {
    glDrawElementsInstanced(GL_TRIANGLES, surf.index_count, GL_UNSIGNED_INT, nullptr, d.instances->drawn_count());
  }
  stats.instances += d.instances->drawn_count();
}

// --- Materials ------------------------------------------------------------------------------------

void GlWorldPainter::set_param(const Program& p, const std::string& name, const Material3DParam& value, int& unit, unsigned sampler) {
  const GLint loc = p.location(name);
  // A name the shader does not use ends here, before a texture could take up a unit.
  if (loc < 0) return;
  if (const float* f = std::get_if<float>(&value)) {
    glUniform1f(loc, *f);
  } else if (const int* i = std::get_if<int>(&value)) {
    glUniform1i(loc, *i);
  } else if (const Vec2* v2 = std::get_if<Vec2>(&value)) {
    glUniform2f(loc, v2->x, v2->y);
  } else if (const Vec3* v3 = std::get_if<Vec3>(&value)) {
    glUniform3f(loc, v3->x, v3->y, v3->z);
  } else if (const Color* c = std::get_if<Color>(&value)) {
    glUniform4f(loc, c->r, c->g, c->b, c->a);
  } else if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&value); t && *t) {
    // Fetched before the unit is chosen, since an upload binds on a unit of its own choosing.
    const GLuint id = painter_->texture_handle(**t);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id);
    glBindSampler(static_cast<GLuint>(unit), sampler);
    // The unit moves on only after a texture was bound, so three textures land on 2, 3 and 4. A
    // name found in both the globals and the material takes two units, and the sampler points to
    // the later one.
    glUniform1i(loc, unit++);
  }
}

void GlWorldPainter::apply_material(const Program& p, const Material3D& m, const WorldFrame& frame) {
  const unsigned sampler = m.texture_filter == TextureFilter::Nearest ? sampler_nearest_ : sampler_linear_;
  glUniform4f(p.albedo, m.albedo.r, m.albedo.g, m.albedo.b, m.albedo.a);
  glUniform1f(p.roughness, m.roughness);
  glUniform1f(p.alpha_scissor, m.alpha_scissor);
  // shadow_to_opacity takes precedence over the transparency setting. Otherwise the enum's number
  // goes to the shader as it is, so reordering Material3D::Transparency changes what the shader
  // receives.
  glUniform1i(p.mode, m.shadow_to_opacity ? 2 : static_cast<int>(m.transparency));
  glUniform1i(p.lit, m.shading == Material3D::Shading::Lit ? 1 : 0);
  glUniform1i(p.burley, m.diffuse == Material3D::Diffuse::Burley ? 1 : 0);
  glUniform1i(p.shadow_catcher, m.shadow_to_opacity ? 1 : 0);
  glUniform1i(p.has_texture, m.albedo_texture ? 1 : 0);
  if (m.albedo_texture) {
    glActiveTexture(GL_TEXTURE0 + ALBEDO_UNIT);
    glBindTexture(GL_TEXTURE_2D, painter_->texture_handle(*m.albedo_texture));
    glBindSampler(ALBEDO_UNIT, sampler);
    glUniform1i(p.albedo_texture, ALBEDO_UNIT);
  }
  int unit = PARAM_UNIT_BASE;
  // Global values first, so a material's own value of the same name wins.
  if (frame.globals) {
    for (const auto& [name, value] : frame.globals->items()) set_param(p, name, value, unit, sampler);
  }
  for (const auto& [name, value] : m.params()) set_param(p, name, value, unit, sampler);
  // GL state outlasts a draw, so both cases are set explicitly; otherwise a surface would inherit
  // the choice of the one before it.
  if (m.cull_back_faces) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
  if (m.depth_test) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
}

// The caller has already set the camera uniforms and u_instanced, and prepared the geometry.
// draw_counter is the statistic to raise, colour or shadow draw calls.
void GlWorldPainter::draw_surface(const WorldDraw& d, const Program& p, const WorldFrame& frame, const Projection& light_matrix,
                                  bool receive_shadows, int& draw_counter, DrawStats3D& stats) {
  glUseProgram(p.id);
  const Projection model = Projection::from_transform(d.model);
  glUniformMatrix4fv(p.model, 1, GL_FALSE, model.m.data());
  glUniformMatrix4fv(p.light_matrix, 1, GL_FALSE, light_matrix.m.data());
  glUniform1f(p.time, frame.time);
  apply_material(p, *d.material, frame);
  // shadow_ is empty when the light has shadows on but no energy, so the flag alone does not show
  // that there is a map.
  glUniform1i(p.shadow_on, receive_shadows && shadow_ ? 1 : 0);
  if (receive_shadows && shadow_) {
    glActiveTexture(GL_TEXTURE0 + SHADOW_UNIT);
    glBindTexture(GL_TEXTURE_2D, shadow_->depth);
    // Sampler 0 leaves the unit to the texture's own parameters, which hold the depth comparison;
    // the painter's two samplers would turn it off.
    glBindSampler(SHADOW_UNIT, 0);
    glUniform1i(p.shadow_map, SHADOW_UNIT);
  }
  bind_geometry(d);
  draw_geometry(d, stats);
  ++draw_counter;
}

// --- Frames ---------------------------------------------------------------------------------------

namespace {

// Uniform values belong to a program, and neighbouring draws may use different ones, so the camera
// is set again for each draw.
void set_camera_uniforms(GLuint program, GLint view_loc, GLint proj_loc, GLint cam_loc, const Projection& view, const Projection& proj,
                         Vec3 camera) {
  glUseProgram(program);
  glUniformMatrix4fv(view_loc, 1, GL_FALSE, view.m.data());
  glUniformMatrix4fv(proj_loc, 1, GL_FALSE, proj.m.data());
  glUniform3f(cam_loc, camera.x, camera.y, camera.z);
}

}  // namespace

Projection GlWorldPainter::render_shadows(const WorldFrame& frame, DrawStats3D& stats) {
  // An orthographic box along the light around the part of the view within the shadow distance.
  const float r = frame.light.shadow_distance * 0.5f;
  const Vec3 forward = -frame.eye.basis.z.normalized();
  // For a shadow distance of 10, r is 5: the box is centred 5 units ahead of the eye and reaches 5
  // to each side.
  const Vec3 center = frame.eye.origin + forward * r;
  // The light stands r + 20 before the centre and sees 2r + 40 deep. With r = 5 and a unit
  // direction, casters from about 25 units before the centre to 25 beyond it are caught. A nearly
  // vertical light takes Z as up, because Y would be almost parallel to its direction.
  const Transform3D light_pose = Transform3D::looking_at(center - frame.light.direction * (r + 20.0f), center,
                                                         std::fabs(frame.light.direction.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0});
  const Projection light_view = Projection::from_transform(light_pose.affine_inverse());
  const Projection light_proj = Projection::orthographic(-r, r, -r, r, 0.01f, 2 * r + 40.0f);
  const int size = std::clamp(frame.shadow_map_size, 256, 4096);
  // Storage made by glTexStorage2D cannot be resized, so another size needs a new texture and
  // framebuffer.
  if (!shadow_ || shadow_->size != size) {
    shadow_ = std::make_unique<ShadowMap>();
    shadow_->size = size;
    glGenTextures(1, &shadow_->depth);
    glBindTexture(GL_TEXTURE_2D, shadow_->depth);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size, size);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup then gives the result of comparing a reference depth with the stored one, instead
    // of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadow_->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_->depth, 0);
    // The framebuffer has depth only. The setting is stored with the framebuffer, so making it
    // once is enough.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_->fbo);
  glViewport(0, 0, size, size);
  // glClear obeys the depth mask, so depth writes must be on before it.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the light, so rounding does not make a lit surface
  // shadow itself.
  glPolygonOffset(2.0f, 4.0f);
  const Projection identity;
  for (const WorldDraw& d : *frame.draws) {
    // A depth map cannot record partial cover, so transparent materials cast no shadow.
    if (!d.cast_shadow || d.material->is_transparent()) continue;
    const Program* p = program_for(*d.material, d.instances != nullptr);
    if (!p) continue;
    set_camera_uniforms(p->id, p->view, p->projection, p->camera_position, light_view, light_proj, light_pose.origin);
    glUniform1i(p->instanced, d.instances ? 1 : 0);
    // Passing false keeps the draw from sampling the map it is writing to; the light matrix then
    // has no use and is left as identity.
    draw_surface(d, *p, frame, identity, false, stats.shadow_draw_calls, stats);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Clip space to the map's 0..1 texture and depth range.
  Projection bias = Projection::from_transform({Basis{}.scaled(0.5f), {0.5f, 0.5f, 0.5f}});
  // Works from right to left: world to light space, then to clip space, then to the map. Clip x =
  // 0.5 ends up at 0.75.
  return bias * light_proj * light_view;
}

void GlWorldPainter::draw_backdrop(const WorldFrame& frame, DrawStats3D& stats) {
  if (!frame.backdrop_image) return;
  // A quad over the whole view: model scale 2 in clip space with identity camera matrices.
  quad_material_.albedo = {1, 1, 1, 1};
  quad_material_.transparency = Material3D::Transparency::Opaque;
  quad_material_.texture_filter = TextureFilter::Linear;
  quad_material_.albedo_texture = frame.backdrop_image;
  const Program* p = program_for(quad_material_, false);
  if (!p) return;
  const Projection identity;
  set_camera_uniforms(p->id, p->view, p->projection, p->camera_position, identity, frame.flip_y ? flip_y(identity) : identity, {});
  glUniform1i(p->instanced, 0);
  WorldDraw d;
  d.mesh = quad_mesh_.get();
  d.material = &quad_material_;
  d.model = {Basis{}.scaled(2.0f), {}};
  prepare_mesh(*quad_mesh_);
  draw_surface(d, *p, frame, identity, false, stats.draw_calls, stats);
  // Lets go of the picture, which the painter's own material would otherwise keep alive after the
  // frame.
  quad_material_.albedo_texture.reset();
}

// draw() calls this before the surfaces with behind set, and after them without it. Orders -2, 3,
// -1 and 0 are drawn as -2, -1 in the first call and 0, 3 in the second.
void GlWorldPainter::draw_quads(const WorldFrame& frame, bool behind, DrawStats3D& stats) {
  if (!frame.quads || frame.quads->empty()) return;
  std::vector<const CompositionQuad*> quads;
  for (const CompositionQuad& q : *frame.quads) {
    if (q.visible && q.texture && (q.sort_order < 0) == behind) quads.push_back(&q);
  }
  // A stable sort keeps quads of equal order in the sequence of the frame's list.
  std::stable_sort(quads.begin(), quads.end(), [](auto* a, auto* b) { return a->sort_order < b->sort_order; });
  prepare_mesh(*quad_mesh_);
  const Projection view = Projection::from_transform(frame.eye.affine_inverse());
  const Projection proj = frame.flip_y ? flip_y(frame.projection) : frame.projection;
  const Projection identity;
  for (const CompositionQuad* q : quads) {
    quad_material_.albedo_texture = q->texture;
    quad_material_.texture_filter = q->filter;
    quad_material_.transparency = q->alpha_blend ? Material3D::Transparency::Alpha : Material3D::Transparency::Opaque;
    const Program* p = program_for(quad_material_, false);
    if (!p) continue;
    set_camera_uniforms(p->id, p->view, p->projection, p->camera_position, view, proj, frame.eye.origin);
    glUniform1i(p->instanced, 0);
    if (q->alpha_blend) {
      glEnable(GL_BLEND);
    } else {
      glDisable(GL_BLEND);
    }
    WorldDraw d;
    d.mesh = quad_mesh_.get();
    d.material = &quad_material_;
    Transform3D t = q->transform;
    // Stretches the unit quad along its own axes: a size of {2, 0.5} doubles x and halves y.
    t.basis = {t.basis.x * q->size.x, t.basis.y * q->size.y, t.basis.z};
    d.model = t;
    draw_surface(d, *p, frame, identity, false, stats.draw_calls, stats);
  }
  quad_material_.albedo_texture.reset();
  // The last quad may have turned blending off, and the surfaces drawn next count on it.
  glEnable(GL_BLEND);
}

void GlWorldPainter::draw(const WorldFrame& frame, DrawStats3D& stats) {
  ++stats.views;
  // All uploads come first, because the shadow pass and the colour pass both draw from these
  // buffers.
  for (const WorldDraw& d : *frame.draws) {
    if (d.instances) {
      prepare_instances(*d.instances);
    } else {
      prepare_mesh(*d.mesh);
    }
  }
  const bool shadows = frame.light.shadows && frame.light.energy > 0.0f;
  Projection light_matrix;
  if (shadows) {
    light_matrix = render_shadows(frame, stats);
  } else {
    // Frees the map and also tells draw_surface() that there are no shadows to look up.
    shadow_.reset();
  }

  Target& t = target_for(frame.width, frame.height, std::max(1, frame.samples));
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glViewport(0, 0, frame.width, frame.height);
  // A scissor left on would cut off both the clear and the final blit.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  Color bg = frame.background;
  if (bg.a < 1.0f && frame.backdrop_color) {
    // The backdrop shows through the transparent parts of the background.
    const Color b = *frame.backdrop_color;
    // Red 0.4 at alpha 0.5 over a backdrop of 0.8 gives 0.2 + 0.4 = 0.6. Alpha becomes 1, so the
    // multiplication below leaves the result as it is.
    bg = {bg.r * bg.a + b.r * (1 - bg.a), bg.g * bg.a + b.g * (1 - bg.a), bg.b * bg.a + b.b * (1 - bg.a), 1.0f};
  }
  // The target holds premultiplied colour, as the GL_ONE blend expects. A background of alpha 0
  // therefore clears to all zeros, whatever its colour.
  glClearColor(bg.r * bg.a, bg.g * bg.a, bg.b * bg.a, bg.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // A flipped projection reverses the winding; with the usual front face, culling would remove the
  // sides that face the camera.
  glFrontFace(frame.flip_y ? GL_CW : GL_CCW);
  glCullFace(GL_BACK);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Tests the frame's own background, since bg may have been raised to alpha 1 just above.
  if (frame.background.a < 1.0f) draw_backdrop(frame, stats);
  draw_quads(frame, true, stats);

  const Projection view = Projection::from_transform(frame.eye.affine_inverse());
  const Projection proj = frame.flip_y ? flip_y(frame.projection) : frame.projection;
  const Vec3 to_light = -frame.light.direction.normalized();
  const float e = frame.light.energy;
  const Color& ac = frame.environment.ambient_color;
  const float ae = frame.environment.ambient_energy;

  order_.clear();
  for (const WorldDraw& d : *frame.draws) order_.push_back(&d);
  // Opaque first, then transparent by priority and farthest first.
  std::stable_sort(order_.begin(), order_.end(), [](const WorldDraw* a, const WorldDraw* b) {
    const bool ta = a->material->is_transparent(), tb = b->material->is_transparent();
    if (ta != tb) return !ta;
    // Two opaque draws count as equal, so the stable sort leaves them in list order.
    if (!ta) return false;
    // A lower priority is drawn earlier, so a higher one ends up on top. Within one priority the
    // farther surface goes first, distance 8 before 2, because blending needs what lies behind to
    // be there already.
    if (a->material->render_priority != b->material->render_priority) return a->material->render_priority < b->material->render_priority;
    return a->distance > b->distance;
  });
  for (const WorldDraw* d : order_) {
    const Program* p = program_for(*d->material, d->instances != nullptr);
    if (!p) continue;
    set_camera_uniforms(p->id, p->view, p->projection, p->camera_position, view, proj, frame.eye.origin);
    glUniform1i(p->instanced, d->instances ? 1 : 0);
    glUniform3f(p->light_dir, to_light.x, to_light.y, to_light.z);
    glUniform3f(p->light_color, frame.light.color.r * e, frame.light.color.g * e, frame.light.color.b * e);
    glUniform3f(p->ambient, ac.r * ae, ac.g * ae, ac.b * ae);
    // Transparent surfaces write no depth, so they cannot hide another surface that is drawn after
    // them.
    glDepthMask(d->material->is_transparent() ? GL_FALSE : GL_TRUE);
    draw_surface(*d, *p, frame, light_matrix, frame.light.shadows, stats.draw_calls, stats);
  }
  glDepthMask(GL_TRUE);
  draw_quads(frame, false, stats);

  // Resolve into the target.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame.framebuffer);
  // GLES resolves samples only between identical rectangles, so the target has the frame's exact
  // size and any flip has to be done in the projection, not here.
  glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, frame.width, frame.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  restore_state();
}

void GlWorldPainter::restore_state() {
  // A sampler left bound would override the filter and wrap settings of textures that other code
  // puts on these units.
  for (GLuint unit = 0; unit < 16; ++unit) glBindSampler(unit, 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glDepthMask(GL_TRUE);
  glEnable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
  // The default framebuffer stays bound, so a caller that draws elsewhere has to bind its own
  // again.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// --- Compute --------------------------------------------------------------------------------------

void GlWorldPainter::run_compute(const ComputePass& pass, DrawStats3D& stats) {
  if (!compute_) return;
  auto* prog = dynamic_cast<GlComputeProgram*>(pass.gpu());
  if (prog && prog->alive != token_) prog = nullptr;
  if (!prog || prog->revision != pass.source_revision()) {
    auto made = std::make_unique<GlComputeProgram>();
    made->alive = token_;
    made->revision = pass.source_revision();
    std::string error;
    // The version line must come first. The #line directive makes the compiler's messages count
    // from the first line of the pass's own source.
    const std::string source = "#version 310 es\nprecision highp float;\nprecision highp int;\nuniform vec4 PARAMS[2];\n#line 1\n" + pass.source();
    GLuint cs = gl::compile_shader(GL_COMPUTE_SHADER, source, error);
    made->id = cs ? gl::link_program({cs}, error) : 0;
    if (!made->id) {
      log_error("compute program " + pass.name() + " did not compile; the pass is skipped:\n" + error);
      made->failed = true;
    } else {
      made->params = glGetUniformLocation(made->id, "PARAMS");
    }
    prog = made.get();
    // Stored even after a failure, to remember it. The holder it replaces deletes the previous
    // program.
    pass.set_gpu(std::move(made));
  }
  if (prog->failed) return;
  // Every texture is uploaded before any is bound: an upload binds on a unit of its own choosing.
  for (const ComputePass::Binding& b : pass.bindings()) {
    if (b.kind == ComputePass::BindingKind::Texture && b.texture) painter_->texture_handle(*b.texture);
  }
  glUseProgram(prog->id);
  for (const ComputePass::Binding& b : pass.bindings()) {
    if (b.kind == ComputePass::BindingKind::Texture) {
      if (!b.texture) continue;
      const GLuint handle = painter_->texture_handle(*b.texture);
      glActiveTexture(GL_TEXTURE0 + b.binding);
      glBindTexture(GL_TEXTURE_2D, handle);
      glBindSampler(static_cast<GLuint>(b.binding), sampler_nearest_);
      continue;
    }
    // prepare_instances() needs a mesh, so a binding without one is passed over.
    if (!b.instances || !b.instances->mesh()) continue;
    // Creates the buffers if no draw has done so yet, and uploads changed instances before the
    // dispatches work on them.
    prepare_instances(*b.instances);
    auto* gl = static_cast<GlInstanceBuffers*>(b.instances->gpu());
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, static_cast<GLuint>(b.binding),
                     b.kind == ComputePass::BindingKind::InstanceBuffer ? gl->instance_buffer : gl->command_buffer);
  }
  for (const ComputePass::Dispatch& d : pass.dispatches) {
    glUniform4fv(prog->params, 2, d.params.data());
    glDispatchCompute(static_cast<GLuint>(d.groups_x), static_cast<GLuint>(d.groups_y), static_cast<GLuint>(d.groups_z));
    // Makes the buffer writes of this dispatch visible to the next one.
    glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT);
    ++stats.compute_dispatches;
  }
  // The results are read next as instance attributes, as indirect commands and by the copy in
  // draw_geometry(); each kind of use needs its own barrier bit.
  glMemoryBarrier(GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT | GL_COMMAND_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT);
  restore_state();
}

namespace {

// Copies part of a buffer back to the CPU, waiting for the GPU work that writes it. offset counts
// bytes, count counts elements of T.
template <class T>
Result<std::vector<T>> map_read(GLuint buffer, size_t offset, size_t count) {
  std::vector<T> out(count);
  // Mapping an empty range is a GL error, so zero elements return before any GL call.
  if (count == 0) return out;
  glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
  glBindBuffer(GL_COPY_READ_BUFFER, buffer);
  const void* p = glMapBufferRange(GL_COPY_READ_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(count * sizeof(T)), GL_MAP_READ_BIT);
  if (!p) {
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return make_error("the buffer could not be read back");
  }
  std::memcpy(out.data(), p, count * sizeof(T));
  glUnmapBuffer(GL_COPY_READ_BUFFER);
  glBindBuffer(GL_COPY_READ_BUFFER, 0);
  return out;
}

}  // namespace

Result<std::vector<uint32_t>> GlWorldPainter::read_command_buffer(const InstancedMesh& instances) {
  auto* gl = dynamic_cast<GlInstanceBuffers*>(instances.gpu());
  if (!gl || gl->alive != token_) return make_error("the instanced mesh was never drawn or bound");
  // Reads the first surface's command only; its second word is the instance count that indirect
  // draws use for every surface.
  return map_read<uint32_t>(gl->command_buffer, 0, InstancedMesh::COMMAND_WORDS);
}

Result<std::vector<float>> GlWorldPainter::read_instance_buffer(const InstancedMesh& instances, int first, int count) {
  auto* gl = dynamic_cast<GlInstanceBuffers*>(instances.gpu());
  if (!gl || gl->alive != token_) return make_error("the instanced mesh was never drawn or bound");
  // The range may end exactly at the last instance: of 5 instances, first 2 with count 3 is
  // accepted and with count 4 refused.
  if (first < 0 || count < 0 || first + count > instances.instance_count()) return make_error("instances out of range");
  const size_t per = InstancedMesh::FLOATS_PER_INSTANCE;
  return map_read<float>(gl->instance_buffer, static_cast<size_t>(first) * per * sizeof(float), static_cast<size_t>(count) * per);
}

}  // namespace eng
