// The live voxel grid of the stage's presentation: each prism shows the source view's pixels it
// stands for, as the host's grid does, but at the depth of the stage's `procedural` object profile
// (visual_depth_voxels deep, centred on visual_center_z in the visual volume) whatever depth the
// compaction pass wrote, and clipped to the board's box with its edge fade. The prisms come from
// the pass's instance buffer, their source pixel and run length in INSTANCE_CUSTOM (x, y, run);
// the mask parameters are the pass's inputs, kept here for the drawing code that reads them.
uniform sampler2D source_view;
uniform sampler2D depth_view;
uniform float depth_rows;
uniform float depth_origin_y;
uniform float world_width;
uniform vec2 canvas_offset;
uniform int compacted;
uniform float visual_depth_voxels;
uniform float visual_center_z;

#include "board_clip.glsl"

void vertex() {
  // The source pixel under this corner, kept inside the run (UV carries it to the fragment).
  float along = clamp(VERTEX.x / P, 0.0, 1.0);
  UV = vec2(INSTANCE_CUSTOM.x + 0.5 + along * max(INSTANCE_CUSTOM.z - 1.0, 0.0), INSTANCE_CUSTOM.y + 0.5);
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
  ivec2 px = ivec2(clamp(floor(UV), vec2(0.0), vec2(479.0, 269.0)));
  vec4 c = texelFetch(source_view, px, 0);
  if (c.a < 0.5) discard;
  ALBEDO = c.rgb / c.a;
  ALPHA = 1.0;
}
