// The live voxel grid: each prism shows the source view's pixels it stands for. With the
// compaction pass (`compacted`) the prisms come from its instance buffer, their source pixel
// and run length in INSTANCE_CUSTOM (x, y, run); the mask parameters are the pass's inputs,
// kept here for the drawing code that reads them.
uniform sampler2D source_view;
uniform sampler2D depth_view;
uniform float depth_rows;
uniform float depth_origin_y;
uniform float world_width;
uniform vec2 canvas_offset;
uniform int compacted;

const float P = 0.7 / 480.0;

void vertex() {
  // The source pixel under this corner, kept inside the run (UV carries it to the fragment).
  float along = clamp(VERTEX.x / P, 0.0, 1.0);
  UV = vec2(INSTANCE_CUSTOM.x + 0.5 + along * max(INSTANCE_CUSTOM.z - 1.0, 0.0), INSTANCE_CUSTOM.y + 0.5);
}

void fragment() {
  if (compacted == 0) discard;
  ivec2 px = ivec2(clamp(floor(UV), vec2(0.0), vec2(479.0, 269.0)));
  vec4 c = texelFetch(source_view, px, 0);
  if (c.a < 0.5) discard;
  ALBEDO = c.rgb / c.a;
  ALPHA = 1.0;
}
