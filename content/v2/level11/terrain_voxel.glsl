// The terrain prisms of the stage's presentation (the host's terrain grid and 1-2's revealed
// bridges), as the host's are but showing `source_view` as the terrain view: only the solids,
// so a prism never takes the colour of a sprite or the sky in front of the ground. The board's
// box clips them, fading at its sides.
uniform sampler2D source_view;
uniform vec2 canvas_offset;

#include "board_clip.glsl"
#include "../shaders/terrain_prism.glsl"

void vertex() {
  VERTEX = terrain_prism_corner(VERTEX, NORMAL, INSTANCE_CUSTOM, canvas_offset, UV);
}

void fragment() {
  if (dropped_by_board(WORLD_POSITION, NORMAL, 1.0, true)) discard;
  vec4 c = texelFetch(source_view, ivec2(floor(UV)), 0);
  if (c.a < 0.5) discard;
  ALBEDO = c.rgb / c.a;
  ALPHA = 1.0;
}
