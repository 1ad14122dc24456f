// The live voxel grid: each prism shows the source view's pixels it stands for.
const float P = 0.7 / 480.0;

#include "live_voxel_inputs.glsl"

void vertex() {
  // UV carries the source pixel to the fragment.
  UV = run_source_pixel(VERTEX.x, INSTANCE_CUSTOM);
}

void fragment() {
  if (compacted == 0) discard;
  vec4 c = run_colour(UV);
  if (c.a < 0.5) discard;
  ALBEDO = c.rgb / c.a;
  ALPHA = 1.0;
}
