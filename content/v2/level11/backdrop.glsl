// The single backdrop of the stage's presentation: one flat quad behind the stage showing the
// background view (the stage's sky at twice the source resolution). Each point shows the sky
// pixel of the source point straight in front of it, so the sky lines up with the stage drawn in
// front of it when seen head on; the board's box clips it and fades it at its sides.
uniform sampler2D image;

#include "board_clip.glsl"

void fragment() {
  vec3 p = board_point(WORLD_POSITION);
  // Until the box is sent, the quad's own picture coordinates.
  vec2 uv = any(greaterThanEqual(clip_min, clip_max)) ? UV : vec2(p.x / P + 240.0, 270.0 - p.y / P) / vec2(480.0, 270.0);
  vec4 c = texture(image, clamp(uv, vec2(0.0), vec2(1.0)));
  ALBEDO = c.a > 0.0 ? c.rgb / c.a : vec3(0.0);
  ALPHA = 1.0;
  if (dropped_by_board(WORLD_POSITION, NORMAL, 1.0, true)) discard;
}
