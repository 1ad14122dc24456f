// The live voxel grid of the stage's presentation: each prism shows the source view's pixels it
// stands for, as the host's grid does, but at the depth of the stage's `procedural` object profile
// (visual_depth_voxels deep, centred on visual_center_z in the visual volume) whatever depth the
// compaction pass wrote, and clipped to the board's box with its edge fade.
uniform float visual_depth_voxels;
uniform float visual_center_z;

#include "board_clip.glsl"
#include "../shaders/live_voxel_inputs.glsl"

void vertex() {
  // UV carries the source pixel to the fragment.
  UV = run_source_pixel(VERTEX.x, INSTANCE_CUSTOM);
  // The one-pixel prism runs from z -0.5 to 0.5; the instance's z axis and origin would scale and
  // move it, so its z is chosen to land at the profile's depth after them.
  float depth_axis = INSTANCE_MATRIX[2].z;
  if (abs(depth_axis) > 1e-9) {
    float z = visual_center_z + VERTEX.z * max(visual_depth_voxels, 0.0) * P;
    VERTEX.z = (z - INSTANCE_MATRIX[3].z) / depth_axis;
  }
}

void fragment() {
  if (compacted == 0) discard;
  if (dropped_by_board(WORLD_POSITION, NORMAL, 1.0, true)) discard;
  vec4 c = run_colour(UV);
  if (c.a < 0.5) discard;
  ALBEDO = c.rgb / c.a;
  ALPHA = 1.0;
}
