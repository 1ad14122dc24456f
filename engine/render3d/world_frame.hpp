#pragma once
// What the 3D renderer hands its GL painter for one view: the surfaces that passed the frustum
// test, the eye, the light and the environment.
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/projection.hpp"
#include "engine/render/named_params.hpp"
#include "engine/render3d/composition_quad.hpp"
#include "engine/render3d/environment_3d.hpp"
#include "engine/render3d/material_3d.hpp"

namespace eng {

class Mesh;
class InstancedMesh;

// One surface to draw.
struct WorldDraw {
  const Mesh* mesh = nullptr;
  const InstancedMesh* instances = nullptr;
  int surface = 0;
  const Material3D* material = nullptr;
  Transform3D model;
  float distance = 0.0f;  // from the eye, for ordering transparent surfaces
  bool cast_shadow = false;
};

struct WorldLight {
  Vec3 direction{0, -1, 0};  // where the light travels
  Color color{1, 1, 1, 1};
  float energy = 0.0f;
  bool shadows = false;
  float shadow_distance = 10.0f;
};

struct WorldFrame {
  unsigned framebuffer = 0;
  int width = 0, height = 0;
  bool flip_y = false;  // render targets keep their first row at the top
  Transform3D eye;
  Projection projection;
  Color background{0, 0, 0, 1};
  std::optional<Color> backdrop_color;
  std::shared_ptr<Texture> backdrop_image;
  Environment3D environment;
  WorldLight light;
  const NamedParams<Material3DParam>* globals = nullptr;
  const std::vector<WorldDraw>* draws = nullptr;
  const std::vector<CompositionQuad>* quads = nullptr;
  int samples = 4;
  int shadow_map_size = 2048;
  float time = 0.0f;
};

}  // namespace eng
