/*
 * Joins fixed GLSL text with a custom shader's code into the two programs of a 3D material.
 * split_shader_3d strips comments and cuts out the custom functions; make_shader_3d_source then
 * assembles each stage. The heads declare the globals custom code uses, so they come before it,
 * and main() follows the functions it calls. HAS_VERTEX and HAS_FRAGMENT tell main() whether there
 * is one to call.
 */
#include "engine/render3d/shader_3d_source.hpp"

#include <regex>

namespace eng {

namespace {

// Both stages share this text, so a uniform declared here cannot differ between them, which would
// fail to link. The fragment stage has no default float precision, hence the first line.
constexpr const char* COMMON = R"(precision highp float;
precision highp int;
uniform mat4 MODEL_MATRIX;
uniform mat4 VIEW_MATRIX;
uniform mat4 PROJECTION_MATRIX;
uniform mat4 u_light_matrix;
uniform vec3 CAMERA_POSITION;
uniform float TIME;
uniform int u_instanced;
)";

// The capital names are globals, not inputs, because vertex() must be able to assign them.
// v_instance has to be flat, since integers are not interpolated.
constexpr const char* VERTEX_HEAD = R"(layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
#ifdef INSTANCED
layout(location = 4) in vec4 a_row0;
layout(location = 5) in vec4 a_row1;
layout(location = 6) in vec4 a_row2;
layout(location = 7) in vec4 a_instance_color;
layout(location = 8) in vec4 a_instance_custom;
#endif
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_light;
flat out vec4 v_custom;
flat out int v_instance;
vec3 VERTEX;
vec3 NORMAL;
vec2 UV;
vec4 COLOR;
vec4 INSTANCE_CUSTOM;
mat4 INSTANCE_MATRIX;
int INSTANCE_ID;
)";

// mat4() takes columns, so the instance rows go in as columns and are transposed: a_row0 = (1, 0,
// 0, 5) moves x by 5. vertex() runs before the matrices apply, so it works in local space.
constexpr const char* VERTEX_MAIN = R"(
void main() {
  VERTEX = a_position;
  NORMAL = a_normal;
  UV = a_uv;
  COLOR = a_color;
  INSTANCE_ID = gl_InstanceID;
  INSTANCE_CUSTOM = vec4(0.0);
  INSTANCE_MATRIX = mat4(1.0);
#ifdef INSTANCED
  INSTANCE_MATRIX = transpose(mat4(a_row0, a_row1, a_row2, vec4(0.0, 0.0, 0.0, 1.0)));
  COLOR *= a_instance_color;
  INSTANCE_CUSTOM = a_instance_custom;
#endif
#ifdef HAS_VERTEX
  vertex();
#endif
  mat4 model = MODEL_MATRIX * INSTANCE_MATRIX;
  vec4 world = model * vec4(VERTEX, 1.0);
  v_world = world.xyz;
  v_normal = mat3(model) * NORMAL;
  v_uv = UV;
  v_color = COLOR;
  v_custom = INSTANCE_CUSTOM;
  v_instance = INSTANCE_ID;
  v_light = u_light_matrix * world;
  gl_Position = PROJECTION_MATRIX * VIEW_MATRIX * world;
}
)";

// The in variables must match the vertex stage's outs in type and flat, or linking fails. GLSL ES
// has no default precision for shadow samplers, so theirs is spelled out.
constexpr const char* FRAGMENT_HEAD = R"(in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_light;
flat in vec4 v_custom;
flat in int v_instance;
uniform vec4 u_albedo;
uniform sampler2D u_albedo_texture;
uniform int u_has_texture;
uniform float u_roughness;
uniform float u_alpha_scissor;
uniform int u_mode;
uniform int u_lit;
uniform int u_burley;
uniform int u_shadow_catcher;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform int u_shadow_on;
uniform highp sampler2DShadow u_shadow_map;
out vec4 o_color;
vec3 ALBEDO;
float ALPHA;
float ROUGHNESS;
vec3 EMISSION;
vec2 UV;
vec4 COLOR;
vec3 NORMAL;
vec3 WORLD_POSITION;
vec4 INSTANCE_CUSTOM;
int INSTANCE_ID;
)";

// light_reach needs u_light_matrix to map into 0..1; points outside the map count as lit. Taps of
// 1, 1, 0, 0 give a reach of 0.5, so a shadow catcher with ALPHA 0.8 writes alpha 0.4. Other
// surfaces keep their alpha only in mode 2 and write 1 otherwise. The output colour is
// premultiplied.
constexpr const char* FRAGMENT_MAIN = R"(
// 1 where the light reaches, 0 in full shadow (four taps of the shadow map).
float light_reach() {
  if (u_shadow_on == 0) return 1.0;
  vec3 p = v_light.xyz / v_light.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  vec2 texel = 1.0 / vec2(textureSize(u_shadow_map, 0));
  float sum = 0.0;
  sum += texture(u_shadow_map, vec3(p.xy + vec2(-0.5, -0.5) * texel, p.z));
  sum += texture(u_shadow_map, vec3(p.xy + vec2(0.5, -0.5) * texel, p.z));
  sum += texture(u_shadow_map, vec3(p.xy + vec2(-0.5, 0.5) * texel, p.z));
  sum += texture(u_shadow_map, vec3(p.xy + vec2(0.5, 0.5) * texel, p.z));
  return sum * 0.25;
}

void main() {
  UV = v_uv;
  COLOR = v_color;
  NORMAL = normalize(v_normal);
  if (!gl_FrontFacing) NORMAL = -NORMAL;
  WORLD_POSITION = v_world;
  INSTANCE_CUSTOM = v_custom;
  INSTANCE_ID = v_instance;
  vec4 t = vec4(1.0);
  if (u_has_texture == 1) {
    t = texture(u_albedo_texture, UV);
    t.rgb = t.a > 0.0 ? t.rgb / t.a : vec3(0.0);  // textures hold premultiplied colour
  }
  ALBEDO = u_albedo.rgb * t.rgb * COLOR.rgb;
  ALPHA = u_albedo.a * t.a * COLOR.a;
  ROUGHNESS = u_roughness;
  EMISSION = vec3(0.0);
#ifdef HAS_FRAGMENT
  fragment();
#endif
  if (u_mode == 1 && ALPHA < u_alpha_scissor) discard;
  float reach = light_reach();
  vec3 c = ALBEDO;
  float a = u_mode == 2 ? ALPHA : 1.0;
  if (u_shadow_catcher == 1) {
    a = ALPHA * (1.0 - reach);
  } else if (u_lit == 1) {
    vec3 n = normalize(NORMAL);
    float n_dot_l = max(dot(n, u_light_dir), 0.0);
    vec3 v = normalize(CAMERA_POSITION - WORLD_POSITION);
    vec3 h = normalize(u_light_dir + v);
    float diffuse = n_dot_l * reach;
    if (u_burley == 1) {
      float l_dot_h = max(dot(u_light_dir, h), 0.0);
      float f90 = 0.5 + 2.0 * ROUGHNESS * l_dot_h * l_dot_h;
      float fl = 1.0 + (f90 - 1.0) * pow(1.0 - n_dot_l, 5.0);
      float fv = 1.0 + (f90 - 1.0) * pow(1.0 - max(dot(n, v), 0.0), 5.0);
      diffuse *= fl * fv;
    }
    float shine = (1.0 - ROUGHNESS) * pow(max(dot(n, h), 0.0), mix(64.0, 4.0, ROUGHNESS)) * reach;
    c = ALBEDO * (u_ambient + u_light_color * diffuse) + u_light_color * shine * 0.25;
  }
  c += EMISSION;
  o_color = vec4(c * a, a);
}
)";

// The function `void name()` with its body, or npos.
bool find_function(const std::string& code, const char* name, size_t& begin, size_t& end) {
  // Needs empty parentheses and an opening brace, so a prototype such as void vertex(); does not
  // match.
  const std::regex head(std::string("void\\s+") + name + "\\s*\\(\\s*\\)\\s*\\{");
  std::smatch m;
  if (!std::regex_search(code, m, head)) return false;
  begin = static_cast<size_t>(m.position(0));
  int depth = 0;
  // Starts on the opening brace, the last character matched. For { a { b } } the depth runs 1, 2,
  // 1, 0 and end lands just past the last brace.
  for (size_t i = begin + static_cast<size_t>(m.length(0)) - 1; i < code.size(); ++i) {
    if (code[i] == '{') ++depth;
    if (code[i] == '}' && --depth == 0) {
      end = i + 1;
      return true;
    }
  }
  // The braces never closed; the caller then leaves the text in the shared part.
  return false;
}

std::string strip_comments(const std::string& code) {
  static const std::regex comments(R"(//[^\n]*|/\*[\s\S]*?\*/)");
  return std::regex_replace(code, comments, " ");
}

}  // namespace

Shader3DParts split_shader_3d(const std::string& code) {
  Shader3DParts parts;
  // Comments go before the search, since a brace inside one would upset the depth count.
  std::string rest = strip_comments(code);
  for (auto [name, out] : {std::pair{"vertex", &parts.vertex_function}, std::pair{"fragment", &parts.fragment_function}}) {
    size_t b = 0, e = 0;
    if (find_function(rest, name, b, e)) {
      *out = rest.substr(b, e - b);
      rest.erase(b, e - b);
    }
  }
  parts.shared = std::move(rest);
  return parts;
}

Shader3DSource make_shader_3d_source(const std::string& custom_code, bool instanced) {
  const Shader3DParts parts = split_shader_3d(custom_code);
  std::string defines = instanced ? "#define INSTANCED\n" : "";
  Shader3DSource s;
  // GLSL ES wants #version on the first line, and the defines must precede the text that tests
  // them. The newline after the shared part ends a last line that lacks one.
  s.vertex = "#version 300 es\n" + defines + (parts.vertex_function.empty() ? "" : "#define HAS_VERTEX\n") + COMMON + VERTEX_HEAD +
             parts.shared + "\n" + parts.vertex_function + VERTEX_MAIN;
  s.fragment = "#version 300 es\n" + defines + (parts.fragment_function.empty() ? "" : "#define HAS_FRAGMENT\n") + COMMON +
               FRAGMENT_HEAD + parts.shared + "\n" + parts.fragment_function + FRAGMENT_MAIN;
  return s;
}

}  // namespace eng
