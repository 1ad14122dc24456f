// The compaction pass of the live voxel grid: every pixel of the 480x270 source view that the
// 2D image drew (alpha at least one half) and that no solid covers becomes a prism of the live
// grid, written straight into the grid's instance buffer; the number of prisms goes into the
// second word of its indirect draw command. Nothing goes back to the CPU.
//
// Parameters (PARAMS, eight floats): 0-1 the stage's canvas offset, 2 the mask rows per section,
// 3 the mask origin y, 4 the world width, 5 -1 in the reset dispatch (which only clears the
// count), 6 1 when rows merge, 7 unused.
// Rows merge: along a row, neighbouring prism pixels of the same colour (five bits a channel)
// become one prism as long as the run; runs never cross a multiple of 16 pixels (a work group's
// width), so a group decides its runs from its own 16 x 16 pixels, each read once into shared
// memory. Only the run's first pixel writes the prism.
// The terrain mask holds one byte per world pixel, four to a texel (4096 pixels = 1024 texels a
// row); the pixel's centre decides.
layout(local_size_x = 16, local_size_y = 16) in;
layout(binding = 0) uniform highp sampler2D source_view;
layout(binding = 1) uniform highp sampler2D depth_view;
struct Instance {
  vec4 rows[3];
  vec4 color;
  vec4 custom;
};
layout(std430, binding = 2) writeonly buffer Instances { Instance instances[]; };
layout(std430, binding = 3) buffer Command { uint command[5]; };

const float P = 0.7 / 480.0;
const int W = 480;
const int H = 270;
const uint CAPACITY = 129600u;
const float LIVE_DEPTH = 4.0 * P;
const int SEGMENT = 16;

bool solid_at(ivec2 px) {
  vec2 world = vec2(px) + 0.5 - PARAMS[0].xy;
  float rows = PARAMS[0].z;
  if (world.x < 0.0 || world.x >= PARAMS[1].x || rows < 1.0) return false;
  int wx = int(floor(world.x));
  int row = int(floor(world.y - PARAMS[0].w));
  if (row < 0 || row >= int(rows)) return false;
  int section = wx / 4096;
  ivec2 size = textureSize(depth_view, 0);
  int y = row + section * int(rows);
  if (y >= size.y) return false;
  int mx = wx - section * 4096;
  vec4 t = texelFetch(depth_view, ivec2(mx / 4, y), 0);
  int c = mx - (mx / 4) * 4;
  float v = c == 0 ? t.r : c == 1 ? t.g : c == 2 ? t.b : t.a;
  return v > 0.5;
}

// The pixel's colour when it becomes a prism, else alpha 0.
vec4 prism_colour(ivec2 px) {
  vec4 c = texelFetch(source_view, px, 0);
  if (c.a < 0.5 || solid_at(px)) return vec4(0.0);
  return vec4(c.rgb / c.a, 1.0);
}

bool same(vec4 a, vec4 b) {
  return a.a > 0.0 && b.a > 0.0 && all(equal(ivec3(a.rgb * 31.0 + 0.5), ivec3(b.rgb * 31.0 + 0.5)));
}

shared vec4 row_colours[16][16];  // this work group's pixels: a prism's colour, or alpha 0

void main() {
  if (PARAMS[1].y < -0.5) {
    if (gl_LocalInvocationIndex == 0u) command[1] = 0u;
    return;
  }
  ivec2 px = ivec2(gl_GlobalInvocationID.xy);
  ivec2 local = ivec2(gl_LocalInvocationID.xy);
  bool inside = px.x < W && px.y < H;
  vec4 c = inside ? prism_colour(px) : vec4(0.0);
  // Each pixel is read once; its segment's neighbours come from the group's shared row.
  row_colours[local.y][local.x] = c;
  barrier();
  if (c.a == 0.0) return;
  int run = 1;
  if (PARAMS[1].z > 0.5) {
    if (local.x > 0 && same(row_colours[local.y][local.x - 1], c)) return;
    while (local.x + run < SEGMENT && same(row_colours[local.y][local.x + run], c)) ++run;
  }
  uint index = atomicAdd(command[1], 1u);
  if (index >= CAPACITY) return;
  float x0 = (float(px.x) - 240.0) * P;
  float y0 = (270.0 - float(px.y)) * P;
  // Rows of the transform: basis x (run length), y, z (depth) and the origin.
  instances[index].rows[0] = vec4(float(run), 0.0, 0.0, x0);
  instances[index].rows[1] = vec4(0.0, 1.0, 0.0, y0);
  instances[index].rows[2] = vec4(0.0, 0.0, LIVE_DEPTH, 0.0);
  instances[index].color = c;
  instances[index].custom = vec4(float(px.x), float(px.y), float(run), 0.0);
}
