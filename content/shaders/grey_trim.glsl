// Greys a trim picture so it sits back behind the floor: its grey tone mixed 65 % toward its own
// colour, the whole darkened a little; alpha kept.
const vec3 LUMA = vec3(0.2126, 0.7152, 0.0722);

void fragment() {
  vec3 c = COLOR.rgb;
  float l = dot(c, LUMA);
  COLOR.rgb = mix(vec3(l), c, 0.65) * 0.88;
}
