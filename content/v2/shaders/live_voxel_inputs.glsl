// What the live voxel shaders read, included by the host's and the stage presentations' after
// they define P. With the compaction pass (`compacted`) the prisms come from its instance buffer,
// their source pixel and run length in INSTANCE_CUSTOM (x, y, run); the mask parameters are the
// pass's inputs, kept here for the drawing code that reads them.
uniform sampler2D source_view;
uniform sampler2D depth_view;
uniform float depth_rows;
uniform float depth_origin_y;
uniform float world_width;
uniform vec2 canvas_offset;
uniform int compacted;

// The source pixel under a corner of the one-pixel prism (`along` its run from 0 to P), kept
// inside the run.
vec2 run_source_pixel(float along, vec4 run) {
  float t = clamp(along / P, 0.0, 1.0);
  return vec2(run.x + 0.5 + t * max(run.z - 1.0, 0.0), run.y + 0.5);
}

// The source view's pixel that UV falls in.
vec4 run_colour(vec2 uv) {
  return texelFetch(source_view, ivec2(clamp(floor(uv), vec2(0.0), vec2(479.0, 269.0))), 0);
}
