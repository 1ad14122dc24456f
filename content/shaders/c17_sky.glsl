// The garden sky of stage 1-2's panel 17: the day backdrop warmed towards a peach-and-rose
// evening, brighter near the top, with a soft candy haze low down. `opacity` (0..1) fades the
// whole sky in over the ordinary backdrop; at 0 nothing is drawn.
uniform float opacity;

void fragment() {
  float a = clamp(opacity, 0.0, 1.0);
  vec3 rose = vec3(1.0, 0.78, 0.86);
  vec3 peach = vec3(1.0, 0.9, 0.74);
  vec3 warm = mix(peach, rose, smoothstep(0.2, 0.85, UV.y));
  float light = dot(COLOR.rgb, vec3(0.3, 0.55, 0.15));
  vec3 sky = mix(COLOR.rgb, warm * (0.55 + 0.6 * light), 0.45);
  float haze = smoothstep(0.55, 1.0, UV.y) * 0.25;
  COLOR.rgb = mix(sky, vec3(1.0, 0.93, 0.96), haze);
  COLOR.a *= a;
}
