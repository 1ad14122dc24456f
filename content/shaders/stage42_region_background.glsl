// One region's background behind the canal city of stage 4-2 (regions K2 to K5): the region's
// painted sky, far and near layers laid over the whole panel as parallax for the camera's scroll,
// each repeating along x from the region's start. Below its picture a layer's lowest row carries
// on down, so the panel never shows a hole where the floor stands; the sky also carries its top
// row up. The far layer sits deeper in the evening haze than the near one, and the band where the
// floor stands in front is kept calm, as over the market.
//
// Region edges: the panel fades in across 240 px either side of its region's start, over the
// panel of the region before (drawn under it), and stays whole to its right; the next region's
// panel covers it there. The host shows a panel only while the view is within 240 px of its region.
//
// The art is authored at four times its drawn size; `source_lod` is the mipmap level that matches
// the window's pixels.
uniform sampler2D sky_tex;
uniform vec2 sky_size;        // drawn sizes, in view units
uniform sampler2D far_tex;
uniform vec2 far_size;
uniform sampler2D near_tex;
uniform vec2 near_size;
uniform float region_start;   // world x where the region begins
uniform float far_y;          // top of the far layer, from the top of the view
uniform float near_y;         // top of the near layer, from the top of the view
uniform float glass_ceiling;  // 1: the arcade's glass roof catches the light at the top
uniform float camera_x;       // world x of the view's left edge
uniform vec2 canvas_size;     // the view's visible size, in view units
uniform float source_lod;

const vec3 SPEEDS = vec3(0.1, 0.3, 0.55);  // sky, far, near: the share of the camera's motion seen
const float EDGE = 240.0;                   // half of a border's cross-fade, in world px
const vec3 HAZE = vec3(0.79, 0.68, 0.80);   // the city's evening haze
const vec3 LUMA = vec3(0.2126, 0.7152, 0.0722);
const vec3 GLASS = vec3(0.86, 0.95, 1.0);
const float RIB_SPACING = 64.0;             // glass roof ribs, in view units

// A layer at view point p, its picture's top at `top`; `fill_above` carries the top row upward.
vec4 layer(sampler2D art, vec2 size, float speed, float top, vec2 p, bool fill_above) {
  if (size.x <= 0.0 || size.y <= 0.0) return vec4(0.0);
  float u = fract(((camera_x - region_start) * speed + p.x) / size.x);
  float v = (p.y - top) / size.y;
  if (v < 0.0 && !fill_above) return vec4(0.0);
  float half_texel = 0.5 / (size.y * 4.0);
  v = clamp(v, half_texel, 1.0 - half_texel);
  return textureLod(art, vec2(u, v), source_lod);
}

vec4 over(vec4 below, vec4 above) {
  float a = above.a + below.a * (1.0 - above.a);
  vec3 c = a > 0.0 ? (above.rgb * above.a + below.rgb * below.a * (1.0 - above.a)) / a : vec3(0.0);
  return vec4(c, a);
}

vec3 hazed(vec3 c, float amount) { return mix(c, HAZE, amount); }

void fragment() {
  vec2 p = SCREEN_UV * canvas_size;
  vec4 sky = layer(sky_tex, sky_size, SPEEDS.x, 0.0, p, true);
  vec4 far = layer(far_tex, far_size, SPEEDS.y, far_y, p, false);
  vec4 near = layer(near_tex, near_size, SPEEDS.z, near_y, p, false);
  far.rgb = hazed(far.rgb, 0.26);
  near.rgb = hazed(near.rgb, 0.10);
  vec4 c = over(over(sky, far), near);

  float lower = smoothstep(0.62, 1.0, SCREEN_UV.y);
  vec3 calm = mix(vec3(dot(c.rgb, LUMA)), HAZE, 0.3);
  c.rgb = mix(c.rgb, calm, 0.45 * lower);

  if (glass_ceiling > 0.5) {
    float glow = 1.0 - smoothstep(0.0, 0.2, SCREEN_UV.y);
    float x = camera_x * SPEEDS.y + p.x;
    float rib = 1.0 - smoothstep(0.0, 1.2, abs(mod(x, RIB_SPACING) - RIB_SPACING * 0.5));
    c.rgb = mix(c.rgb, GLASS, 0.32 * glow);
    c.rgb = mix(c.rgb, GLASS * 0.82, 0.5 * rib * glow);
  }

  float fade = smoothstep(region_start - EDGE, region_start + EDGE, camera_x + p.x);
  COLOR = vec4(clamp(c.rgb, 0.0, 1.0), c.a * fade);
}
