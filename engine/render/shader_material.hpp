#pragma once
// A shader with values for its named uniforms. One material may serve many items; changing a
// parameter changes them all.
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vec2.hpp"
#include "engine/render/named_params.hpp"

namespace eng {

class Shader;
class Texture;

// float -> float, Vec2 -> vec2, Color -> vec4, Texture -> sampler2D.
using ShaderParam = std::variant<float, Vec2, Color, std::shared_ptr<Texture>>;

class ShaderMaterial {
 public:
  ShaderMaterial() = default;
  explicit ShaderMaterial(std::shared_ptr<Shader> shader) : shader(std::move(shader)) {}

  std::shared_ptr<Shader> shader;

  void set_param(std::string_view name, ShaderParam value);
  // nullptr when the parameter was never set.
  const ShaderParam* get_param(std::string_view name) const;
  const std::vector<std::pair<std::string, ShaderParam>>& params() const { return params_.items(); }

 private:
  NamedParams<ShaderParam> params_;
};

}  // namespace eng
