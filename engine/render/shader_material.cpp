#include "engine/render/shader_material.hpp"

#include "engine/canvas/texture.hpp"

namespace eng {

void ShaderMaterial::set_param(std::string_view name, ShaderParam value) {
  for (auto& [key, v] : params_) {
    if (key == name) {
      v = std::move(value);
      return;
    }
  }
  params_.emplace_back(std::string(name), std::move(value));
}

const ShaderParam* ShaderMaterial::get_param(std::string_view name) const {
  for (const auto& [key, v] : params_) {
    if (key == name) return &v;
  }
  return nullptr;
}

}  // namespace eng
