#pragma once
// The bubble window's circle clip: a canvas material (content/shaders/circle_clip.glsl) that
// keeps what an item draws where its world position lies within `radius` of `center`, and makes
// everything else fully transparent. The window drawing, the window-only platforms and the
// window-only enemies each carry one and set it every frame to the heroine's window.
//
// A tree service (tree.service<WindowClip>()): it loads the shader once; each material() is a
// material of its own on that shader.
#include <memory>

#include "engine/math/vec2.hpp"

namespace eng {
class SceneTree;
class Shader;
class ShaderMaterial;
}  // namespace eng

namespace noralune {

class WindowClip {
 public:
  static constexpr const char* SHADER = "res://shaders/circle_clip.glsl";

  explicit WindowClip(eng::SceneTree& tree);

  // A new clip material; without the shader file it clips nothing.
  std::shared_ptr<eng::ShaderMaterial> material() const;
  // Sets the clip to the circle.
  static void set(eng::ShaderMaterial& material, eng::Vec2 center, float radius);

 private:
  std::shared_ptr<eng::Shader> shader_;
};

}  // namespace noralune
