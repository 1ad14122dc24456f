// The water in the aqueduct's bottle. `transfer` runs from 0 (full) to 1 (drained): the surface
// falls from near the top of the glass to the ground line (the bottle sits 28 units deep, so its
// lowest quarter is hidden by the ground). Below the surface the glass is filled with a moving
// aqua, with a bright line where the water meets the air; `clock` (seconds) moves the waves. The
// faint glass is made near opaque where the water fills it, so the level reads from
// afar. Transparent pixels stay transparent.
uniform float transfer;
uniform float clock;

void fragment() {
  float t = clamp(transfer, 0.0, 1.0);
  float level = mix(0.24, 0.75, t) + 0.012 * sin(UV.x * 18.0 + clock * 2.4);
  if (COLOR.a > 0.0 && t < 1.0 && UV.y > level) {
    float ripple = 0.06 * sin(UV.x * 40.0 - clock * 3.0 + UV.y * 25.0);
    vec3 water = vec3(0.30, 0.72, 0.84) + ripple;
    float crest = smoothstep(0.025, 0.0, UV.y - level);
    COLOR.rgb = mix(mix(COLOR.rgb, water, 0.6), vec3(0.86, 1.0, 0.98), crest * 0.8);
    COLOR.a = max(COLOR.a, 0.82);
  }
}
