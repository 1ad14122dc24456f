// The far sky behind the board, on its own opaque layer: the far plane of the backdrop atlas
// (`frames`, frames of 480x270 stacked one below the other, `frame_count` of them), two frames
// cross-fading by `blend` (frame -1 draws nothing of its own). `phase` is the parallax planes'
// shift as fractions of the board's width: x slides the far plane sideways, the picture repeating;
// y belongs to the middle plane, which stays on the board with the near one. Where the frames
// leave the sky open, a plain day sky fills it, so the layer is opaque everywhere.
uniform sampler2D frames;
uniform float frame_count;
uniform float from_frame;
uniform float to_frame;
uniform float blend;
uniform vec2 phase;

const vec3 OPEN_SKY = vec3(0.78, 0.9, 0.98);

vec4 frame_colour(float frame, vec2 uv) {
  if (frame < 0.0 || frame >= frame_count) return vec4(0.0);
  return texture(frames, vec2(uv.x, (frame + clamp(uv.y, 0.001, 0.999)) / frame_count));
}

void fragment() {
  vec2 uv = vec2(fract(SCREEN_UV.x + phase.x), SCREEN_UV.y);
  vec4 a = frame_colour(from_frame, uv);
  vec4 b = frame_colour(to_frame, uv);
  vec4 c = from_frame < 0.0 ? b : to_frame < 0.0 ? a : mix(a, b, blend);
  COLOR = vec4(mix(OPEN_SKY, c.rgb, clamp(c.a, 0.0, 1.0)), 1.0);
}
