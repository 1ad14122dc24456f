// One region's background panel behind a layout stage: its sky, far and near art drawn across
// the whole view as parallax layers for the camera's scroll, fading in over `feather` world
// units around the region's start (fully drawn with `force_full`). The art is authored at four
// times its drawn size and sampled at the mipmap level `source_lod`.
uniform float force_full;     // 1: no fade (the stage's first panel)
uniform vec4 speeds;          // sky, far, near parallax factors (1 moves with the world)
uniform float feather;        // world units of the cross-fade
uniform float region_start;   // world x where the region begins
uniform float far_y;          // top of the far layer, in view units
uniform float near_y;         // top of the near layer, from the lower edge of the far one
uniform float camera_x;       // world x of the view's left edge
uniform float source_lod;
uniform float glass_ceiling;  // 1: a glass roof catches the light at the top
uniform vec2 canvas_size;     // the view's visible size, in view units
uniform sampler2D sky_tex;
uniform vec2 sky_size;        // drawn sizes, in view units
uniform sampler2D far_tex;
uniform vec2 far_size;
uniform sampler2D near_tex;
uniform vec2 near_size;

// One layer at a view point: repeated along x, drawn once along y from its top.
vec4 layer(sampler2D art, vec2 size, float speed, float top, vec2 p) {
  if (size.x <= 0.0 || size.y <= 0.0) return vec4(0.0);
  vec2 uv = vec2(fract((camera_x * speed + p.x) / size.x), (p.y - top) / size.y);
  if (uv.y < 0.0 || uv.y > 1.0) return vec4(0.0);
  return textureLod(art, uv, source_lod);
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
  c = over(c, layer(far_tex, far_size, speeds.y, far_y, p));
  c = over(c, layer(near_tex, near_size, speeds.z, far_y + near_y, p));
  if (glass_ceiling > 0.5) {
    float glint = 1.0 - smoothstep(0.0, 0.18, SCREEN_UV.y);
    c.rgb = mix(c.rgb, vec3(0.86, 0.95, 1.0), 0.35 * glint);
  }
  float x = camera_x + p.x;
  float fade = force_full > 0.5 ? 1.0 : smoothstep(region_start - feather * 0.5, region_start + feather * 0.5, x);
  COLOR = vec4(c.rgb, c.a * fade * COLOR.a);
}
