// The terrain prisms: one instance per solid rectangle of the stage, its rectangle in world
// pixels in INSTANCE_CUSTOM (x, y, width, height), showing the source view's pixels there.
uniform sampler2D source_view;
uniform vec2 canvas_offset;

const float P = 0.7 / 480.0;

#include "terrain_prism.glsl"

void vertex() {
  VERTEX = terrain_prism_corner(VERTEX, NORMAL, INSTANCE_CUSTOM, canvas_offset, UV);
}

void fragment() {
  vec4 c = texelFetch(source_view, ivec2(floor(UV)), 0);
  if (c.a < 0.5) discard;
  ALBEDO = c.rgb / c.a;
  ALPHA = 1.0;
}
