#pragma once
// The GLSL ES 3.00 programs of a 3D material: the standard surface, with a custom shader's
// vertex() and fragment() functions called where it has them.
//
// A custom shader is one file: uniforms, helper functions, and optionally
//
//   void vertex()   { ... }   // may change VERTEX (local position), NORMAL, UV, COLOR
//   void fragment() { ... }   // may change ALBEDO, ALPHA, ROUGHNESS, EMISSION, or discard
//
// Both functions may read TIME, CAMERA_POSITION, MODEL_MATRIX (the node), INSTANCE_MATRIX (the
// instance's transform, identity without instancing), VIEW_MATRIX, PROJECTION_MATRIX,
// INSTANCE_CUSTOM (the instance's custom data) and INSTANCE_ID; fragment() also reads UV,
// COLOR (vertex times instance colour), NORMAL and WORLD_POSITION (world space). Before
// fragment() runs, ALBEDO and ALPHA hold the standard material's colour (albedo times texture
// times COLOR). Each stage gets the shared part of the file and its own function only, so
// fragment-only code (discard, dFdx) never reaches the vertex stage.
#include <string>

namespace eng {

struct Shader3DSource {
  std::string vertex;
  std::string fragment;
};

Shader3DSource make_shader_3d_source(const std::string& custom_code, bool instanced);

// The custom code cut into the part both stages share and the two functions (bodies included,
// empty when absent).
struct Shader3DParts {
  std::string shared;
  std::string vertex_function;
  std::string fragment_function;
};
Shader3DParts split_shader_3d(const std::string& code);

}  // namespace eng
