/*
 * Loads the circle shader once and builds separate materials on it; a failed load is only logged,
 * and the materials then get a null shader.
 */
#include "src/forest/window_clip.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_material.hpp"

namespace noralune {

WindowClip::WindowClip(eng::SceneTree& tree) {
  auto loaded = eng::Shader::load(tree.os().files(), SHADER);
  if (loaded) {
    shader_ = *loaded;
  } else {
    eng::log_warning(loaded.error());
  }
}

std::shared_ptr<eng::ShaderMaterial> WindowClip::material() const {
  // Starts with radius 0 at the origin, until the caller's first set().
  auto m = std::make_shared<eng::ShaderMaterial>(shader_);
  set(*m, {}, 0.0f);
  return m;
}

void WindowClip::set(eng::ShaderMaterial& material, eng::Vec2 center, float radius) {
  material.set_param("center", center);
  material.set_param("radius", radius);
}

}  // namespace noralune
