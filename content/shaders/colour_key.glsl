// Cuts the blue and violet sheet background away around a cut-out: bluish and violet texels
// become fully transparent, everything else shows the sheet's colour.
void fragment() {
  vec3 c = COLOR.rgb;
  bool bluish = c.b > 1.08 * c.r && c.g > 1.12 * c.r && c.b > 0.98 * c.g;
  bool violet = c.r > 0.25 && c.b > 1.25 * c.r && c.g < 0.9 * c.r;
  if (bluish || violet) {
    COLOR = vec4(0.0);
  }
}
