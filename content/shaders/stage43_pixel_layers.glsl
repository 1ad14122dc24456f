// The pixel-art form of a region's background panel: the same parallax layers and fade as the
// region shader, sampled on whole art pixels, softened toward their neighbours by `soften`,
// tinted by `color_tint`, with the far and near layers let through at their own alphas.
uniform float force_full;
uniform vec4 speeds;
uniform float feather;
uniform float region_start;
uniform float far_y;
uniform float near_y;
uniform float camera_x;
uniform float source_lod;
uniform float glass_ceiling;
uniform vec2 canvas_size;
uniform sampler2D sky_tex;
uniform vec2 sky_size;
uniform sampler2D far_tex;
uniform vec2 far_size;
uniform sampler2D near_tex;
uniform vec2 near_size;
uniform float soften;         // 0: hard pixels; 1: fully blended with the neighbours
uniform vec4 color_tint;      // red, green, blue factors
uniform float far_alpha;
uniform float near_alpha;

vec4 layer(sampler2D art, vec2 size, float speed, float top, vec2 p) {
  if (size.x <= 0.0 || size.y <= 0.0) return vec4(0.0);
  vec2 uv = vec2(fract((camera_x * speed + p.x) / size.x), (p.y - top) / size.y);
  if (uv.y < 0.0 || uv.y > 1.0) return vec4(0.0);
  vec2 texels = vec2(textureSize(art, 0));
  vec2 snapped = (floor(uv * texels) + 0.5) / texels;
  vec4 hard = textureLod(art, snapped, 0.0);
  vec4 blended = textureLod(art, uv, source_lod);
  return mix(hard, blended, clamp(soften, 0.0, 1.0));
}

vec4 over(vec4 below, vec4 above) {
  float a = above.a + below.a * (1.0 - above.a);
  vec3 c = a > 0.0 ? (above.rgb * above.a + below.rgb * below.a * (1.0 - above.a)) / a : vec3(0.0);
  return vec4(c, a);
}

void fragment() {
  vec2 p = SCREEN_UV * canvas_size;
  float sky_top = canvas_size.y - sky_size.y;
  vec4 c = layer(sky_tex, sky_size, speeds.x, min(0.0, sky_top), p);
  vec4 far = layer(far_tex, far_size, speeds.y, far_y, p);
  far.a *= far_alpha;
  c = over(c, far);
  vec4 near = layer(near_tex, near_size, speeds.z, far_y + near_y, p);
  near.a *= near_alpha;
  c = over(c, near);
  if (glass_ceiling > 0.5) {
    float glint = 1.0 - smoothstep(0.0, 0.18, SCREEN_UV.y);
    c.rgb = mix(c.rgb, vec3(0.86, 0.95, 1.0), 0.35 * glint);
  }
  c.rgb *= color_tint.rgb;
  float x = camera_x + p.x;
  float fade = force_full > 0.5 ? 1.0 : smoothstep(region_start - feather * 0.5, region_start + feather * 0.5, x);
  COLOR = vec4(c.rgb, c.a * fade * COLOR.a);
}
