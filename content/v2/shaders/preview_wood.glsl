// The preview studio's table top: a warm wood whose grain runs along the table's width, made
// from the box's own (local) vertex position so the grain stays put on the table however it
// stands. Lit with Burley's diffuse (the material asks for it), roughness 0.78.
//
// The local position reaches fragment() through COLOR: the box has no vertex colours of its
// own, and fragment() sets the whole colour itself.

void vertex() {
  COLOR = vec4(VERTEX, 1.0);
}

void fragment() {
  vec3 p = COLOR.xyz;
  float grain = sin(210.0 * p.x + 4.0 * sin(8.0 * p.z) + 1.8 * sin(42.0 * p.x));
  float fine = 0.012 * sin(1300.0 * p.x + 28.0 * p.z);
  ALBEDO = mix(vec3(0.32, 0.19, 0.105), vec3(0.52, 0.35, 0.20), 0.11 * grain + 0.55) + fine;
  ALPHA = 1.0;
  ROUGHNESS = 0.78;
}
