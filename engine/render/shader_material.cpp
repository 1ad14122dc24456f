/*
 * Passes a material's uniform values by name to and from its parameter store, params_.
 */
#include "engine/render/shader_material.hpp"

#include "engine/canvas/texture.hpp"

namespace eng {

void ShaderMaterial::set_param(std::string_view name, ShaderParam value) { params_.set(name, std::move(value)); }

const ShaderParam* ShaderMaterial::get_param(std::string_view name) const { return params_.get(name); }

}  // namespace eng
