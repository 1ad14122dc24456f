// Depth shading of the far and near city layers behind a layout stage: distance takes away
// contrast and colour and lays a haze over the art, thicker toward the lower edge where the
// street begins. A clean panel (the near layer) keeps more of its own colour.
uniform float contrast;       // 1: unchanged; less flattens toward mid grey
uniform float saturation;     // 1: unchanged; 0: grey
uniform float haze;           // share of the haze colour over the whole picture
uniform float lower_calm;     // how much the lower half is quietened
uniform float baseline_haze;  // extra haze at the lower edge
uniform float clean_panel;    // 1 for the near layer

const vec3 HAZE = vec3(0.79, 0.68, 0.80);
const vec3 LUMA = vec3(0.2126, 0.7152, 0.0722);

void fragment() {
  vec3 c = COLOR.rgb;
  c = mix(vec3(dot(c, LUMA)), c, saturation);
  c = (c - 0.5) * contrast + 0.5;
  float lower = smoothstep(0.45, 1.0, UV.y);
  float amount = haze * (1.0 - 0.6 * clean_panel) + baseline_haze * lower;
  c = mix(c, HAZE, clamp(amount, 0.0, 1.0));
  vec3 calm = mix(vec3(dot(c, LUMA)), c, 0.5);
  c = mix(c, calm, lower * lower_calm);
  COLOR.rgb = clamp(c, 0.0, 1.0);
}
