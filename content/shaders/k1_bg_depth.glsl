// First depth shading of the K1 background layers: distance flattens the painted city toward
// mid tone, drains some colour and lays the evening haze over it evenly; the lower part of the
// picture, where the floor will stand in front, is quietened further. A clean panel (the near
// layer) takes the haze more lightly so its own colours hold.
uniform float contrast;     // 1: unchanged; less flattens toward mid grey
uniform float saturation;   // 1: unchanged; 0: grey
uniform float haze;         // share of the haze colour over the picture
uniform float lower_calm;   // how much the lower part loses its colour and contrast
uniform float clean_panel;  // 1 for the near layer

const vec3 HAZE = vec3(0.79, 0.68, 0.80);
const vec3 LUMA = vec3(0.2126, 0.7152, 0.0722);

void fragment() {
  vec3 c = COLOR.rgb;
  c = mix(vec3(dot(c, LUMA)), c, saturation);
  c = (c - 0.5) * contrast + 0.5;
  c = mix(c, HAZE, haze * (1.0 - 0.5 * clean_panel));
  float lower = smoothstep(0.5, 1.0, UV.y) * lower_calm;
  vec3 flat_tone = mix(vec3(dot(c, LUMA)), HAZE, 0.35);
  c = mix(c, flat_tone, lower);
  COLOR.rgb = clamp(c, 0.0, 1.0);
}
