// The terrain prisms of the stage's presentation (the host's terrain grid and 1-2's revealed
// bridges): one instance per rectangle, its part on screen in world pixels in INSTANCE_CUSTOM
// (x, y, width, height). The one-pixel prism is stretched over the rectangle on screen (through
// `canvas_offset`) and shows the pixels of `source_view` there, which is the terrain view: only the
// solids, so a prism never takes the colour of a sprite or the sky in front of the ground. A
// rectangle of no size collapses to nothing; the board's box clips the rest, fading at its sides.
uniform sampler2D source_view;
uniform vec2 canvas_offset;

#include "board_clip.glsl"

const float FRONT = 26.0 * P;
const float BACK = -30.0 * P;

void vertex() {
  float u = clamp(VERTEX.x / P, 0.0, 1.0);
  float v = clamp(-VERTEX.y / P, 0.0, 1.0);
  // The 2D image is drawn at whole pixels; so are the prisms.
  vec2 offset = floor(canvas_offset + 0.5);
  vec2 lo = clamp(INSTANCE_CUSTOM.xy + offset, vec2(0.0), vec2(480.0, 270.0));
  vec2 hi = clamp(INSTANCE_CUSTOM.xy + INSTANCE_CUSTOM.zw + offset, vec2(0.0), vec2(480.0, 270.0));
  vec2 screen = mix(lo, hi, vec2(u, v));
  VERTEX = vec3((screen.x - 240.0) * P, (270.0 - screen.y) * P, mix(BACK, FRONT, VERTEX.z + 0.5));
  // Every face reads the pixels inside the rectangle: the top face a row a few pixels in, under
  // the art's bright edge line, the sides their edge columns.
  UV = clamp(screen, lo + 0.5, max(lo + 0.5, hi - 0.5));
  if (NORMAL.y > 0.5) UV.y = clamp(lo.y + 3.5, lo.y + 0.5, max(lo.y + 0.5, hi.y - 0.5));
}

void fragment() {
  if (dropped_by_board(WORLD_POSITION, NORMAL, 1.0, true)) discard;
  vec4 c = texelFetch(source_view, ivec2(floor(UV)), 0);
  if (c.a < 0.5) discard;
  ALBEDO = c.rgb / c.a;
  ALPHA = 1.0;
}
