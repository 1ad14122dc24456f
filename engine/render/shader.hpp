#pragma once
// A canvas shader: GLSL ES 3.00 fragment code from a file under content/shaders/. The file
// declares its own uniforms and a function
//
//   void fragment() { COLOR.rgb *= tint.rgb; }
//
// that changes COLOR (the item's colour at this pixel, straight alpha: texture times vertex
// colour). Inputs it may read: UV (texture coordinate), SCREEN_UV (0-1 across the view),
// SCREEN_PIXEL_SIZE, TIME (seconds since the renderer started), TEXTURE (the item's texture;
// textureLod works on textures made with mipmaps), VERTEX_COLOR and WORLD_POSITION (where this
// pixel lies in the world the item is drawn in: its canvas layer's coordinates, before the
// camera and the view's scaling).
//
// A shader that fails to compile is logged once with its file name, and its items are drawn
// as if they had no material.
//
// Shared code: a line `#include "name.glsl"` (that line alone) takes the whole text of that file,
// found beside the file that names it ("../common/x.glsl" climbs, never out of the file's root).
// Included files may include others, four deep at most; a missing file or a file that includes
// itself fails the load. 3D shaders (Material3D) are loaded the same way.
#include <memory>
#include <string>
#include <string_view>

#include "engine/canvas/gpu_resource.hpp"
#include "engine/core/result.hpp"

namespace eng {

class Files;

class Shader {
 public:
  Shader(std::string code, std::string name) : code_(std::move(code)), name_(std::move(name)) {}
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  static Result<std::shared_ptr<Shader>> load(const Files& files, std::string_view path);
  // A shader file's text with its includes taken in (for programs that are not a Shader, such as
  // compute passes).
  static Result<std::string> read_source(const Files& files, std::string_view path);

  const std::string& code() const { return code_; }
  // The file it came from, for messages.
  const std::string& name() const { return name_; }

  // Painters only: the compiled program, and whether compiling failed.
  GpuResource* gpu() const { return gpu_.get(); }
  void set_gpu(std::unique_ptr<GpuResource> program) const { gpu_ = std::move(program); }
  bool failed() const { return failed_; }
  void mark_failed() const { failed_ = true; }

 private:
  std::string code_;
  std::string name_;
  mutable std::unique_ptr<GpuResource> gpu_;
  mutable bool failed_ = false;
};

}  // namespace eng
