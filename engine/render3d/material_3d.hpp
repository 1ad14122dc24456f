#pragma once
// How a 3D surface looks. The standard material is unshaded (its colour as it is) or lit (the
// scene's ambient light plus the directional light, with its shadows; see `diffuse`): albedo colour times the
// albedo texture times the vertex and instance colours.
//
// Transparency: Opaque draws with depth; AlphaScissor drops pixels whose alpha is below
// alpha_scissor and draws the rest opaque; Alpha blends, after every opaque surface, farthest
// first. A shadow catcher (shadow_to_opacity) shows its colour only where shadow falls: its
// alpha becomes the shadow's strength times the albedo alpha.
//
// A custom shader (GLSL ES 3.00 code with a vertex() and/or a fragment() function, see
// shader_3d_inputs.hpp for what they read and write) replaces the standard colour; its uniforms
// are set from the material's named parameters, else from the global shader parameters of the
// Renderer3D of the same name.
//
// Materials are shared by reference: changing one changes every surface that uses it; take a
// copy with duplicate().
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vec2.hpp"
#include "engine/math/vec3.hpp"
#include "engine/render/named_params.hpp"
#include "engine/canvas/texture.hpp"

namespace eng {

class Shader;

// float, int (also bool), vec2, vec3, vec4 (Color), sampler2D.
using Material3DParam = std::variant<float, int, Vec2, Vec3, Color, std::shared_ptr<Texture>>;

class Material3D {
 public:
  enum class Shading : uint8_t { Unshaded, Lit };
  enum class Transparency : uint8_t { Opaque, AlphaScissor, Alpha };
  // How lit surfaces take the directional light: Lambert's cosine, or Burley's, which darkens
  // rough surfaces at grazing angles and brightens them towards the light (wood, cloth).
  enum class Diffuse : uint8_t { Lambert, Burley };

  Shading shading = Shading::Lit;
  Diffuse diffuse = Diffuse::Lambert;
  Transparency transparency = Transparency::Opaque;
  Color albedo{1, 1, 1, 1};
  std::shared_ptr<Texture> albedo_texture;
  // How this material samples its textures (a view's texture is sampled as the material says).
  TextureFilter texture_filter = TextureFilter::Linear;
  float roughness = 1.0f;
  float alpha_scissor = 0.5f;
  bool shadow_to_opacity = false;
  bool cull_back_faces = true;
  bool depth_test = true;
  // Among transparent surfaces: lower priorities draw first.
  int render_priority = 0;
  std::shared_ptr<Shader> shader;

  void set_param(std::string_view name, Material3DParam value) { params_.set(name, std::move(value)); }
  // nullptr when never set.
  const Material3DParam* get_param(std::string_view name) const { return params_.get(name); }
  const std::vector<std::pair<std::string, Material3DParam>>& params() const { return params_.items(); }

  // An independent copy (textures and the shader stay shared).
  std::shared_ptr<Material3D> duplicate() const { return std::make_shared<Material3D>(*this); }
  bool is_transparent() const { return transparency == Transparency::Alpha || shadow_to_opacity; }

 private:
  NamedParams<Material3DParam> params_;
};

}  // namespace eng
