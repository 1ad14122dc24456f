// The garden sky of stage 1-2's panel 17: the day backdrop warmed into a peach-and-rose
// afternoon, peach high up and rose towards the horizon, with a light cream haze low down.
// `opacity` (0..1) fades the whole sky in over the ordinary backdrop; at 0 nothing is drawn.
uniform float opacity;

void fragment() {
  float a = clamp(opacity, 0.0, 1.0);
  vec3 peach = vec3(1.0, 0.84, 0.74);
  vec3 rose = vec3(1.0, 0.76, 0.88);
  vec3 warm = mix(peach, rose, smoothstep(0.15, 0.8, UV.y));
  vec3 sky = COLOR.rgb * warm * 1.06;
  float haze = smoothstep(0.6, 1.0, UV.y) * 0.18;
  COLOR.rgb = mix(sky, vec3(1.0, 0.95, 0.9), haze);
  COLOR.a *= a;
}
