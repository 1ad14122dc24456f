// The backdrop behind the board: three planes (far, middle, near) drawn from the atlas of
// backdrop frames, `frames`, whose frames stand one below the other, 480x270 each (layer f of the
// atlas is frame f). UV.y is the plane's layer plus the height in the picture; each plane slides
// by its own shift (`layer_shift`, metres on the board) and the picture repeats sideways. Two
// frames cross-fade by `blend`; frame -1 draws nothing.
uniform sampler2D frames;
uniform float frame_count;
uniform float from_frame;
uniform float to_frame;
uniform float blend;
uniform vec3 layer_shift;

const float BOARD_WIDTH = 0.7;

vec4 frame_colour(float frame, vec2 uv) {
  if (frame < 0.0 || frame >= frame_count) return vec4(0.0);
  return texture(frames, vec2(uv.x, (frame + clamp(uv.y, 0.001, 0.999)) / frame_count));
}

void fragment() {
  float layer = floor(UV.y);
  float v = UV.y - layer;
  float shift = layer < 0.5 ? layer_shift.x : layer < 1.5 ? layer_shift.y : layer_shift.z;
  vec2 uv = vec2(fract(UV.x + shift / BOARD_WIDTH), v);
  vec4 a = frame_colour(from_frame, uv);
  vec4 b = frame_colour(to_frame, uv);
  vec4 c = from_frame < 0.0 ? b : to_frame < 0.0 ? a : mix(a, b, blend);
  if (c.a < 0.5) discard;
  // The far plane lies back in the haze; the near ones come forward darker.
  float shade = layer < 0.5 ? 1.0 : layer < 1.5 ? 0.82 : 0.68;
  ALBEDO = c.rgb * shade;
  ALPHA = 1.0;
}
