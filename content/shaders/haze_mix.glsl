// Sinks a far picture into the evening haze: its colour mixed toward the haze colour by
// `amount`, its alpha scaled by `alpha_scale`.
uniform vec4 haze;
uniform float amount;
uniform float alpha_scale;

void fragment() {
  COLOR.rgb = mix(COLOR.rgb, haze.rgb, amount);
  COLOR.a *= alpha_scale;
}
