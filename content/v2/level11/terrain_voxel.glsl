// The terrain prisms: one instance per solid rectangle of the stage, its rectangle in world
// pixels in INSTANCE_CUSTOM (x, y, width, height). The one-pixel prism of the live grid is
// stretched over the part of the rectangle on screen (through `canvas_offset`) and shows the
// source view's pixels there; a rectangle off screen collapses to nothing.
uniform sampler2D source_view;
uniform vec2 canvas_offset;

const float P = 0.7 / 480.0;
const float FRONT = 26.0 * P;
const float BACK = -30.0 * P;

void vertex() {
  float u = clamp(VERTEX.x / P, 0.0, 1.0);
  float v = clamp(-VERTEX.y / P, 0.0, 1.0);
  // The 2D image is drawn at whole pixels; so are the prisms.
  vec2 offset = floor(canvas_offset + 0.5);
  vec2 lo = clamp(INSTANCE_CUSTOM.xy + offset, vec2(0.0), vec2(480.0, 270.0));
  vec2 hi = clamp(INSTANCE_CUSTOM.xy + INSTANCE_CUSTOM.zw + offset, vec2(0.0), vec2(480.0, 270.0));
  vec2 screen = mix(lo, hi, vec2(u, v));
  VERTEX = vec3((screen.x - 240.0) * P, (270.0 - screen.y) * P, mix(BACK, FRONT, VERTEX.z + 0.5));
  // Every face reads the pixels inside the rectangle: the top face its first row, the sides
  // their edge columns.
  UV = clamp(screen, lo + 0.5, max(lo + 0.5, hi - 0.5));
  // The top takes its colour a few rows in, under the art's bright edge line.
  if (NORMAL.y > 0.5) UV.y = clamp(lo.y + 3.5, lo.y + 0.5, max(lo.y + 0.5, hi.y - 0.5));
}

void fragment() {
  vec4 c = texelFetch(source_view, ivec2(floor(UV)), 0);
  if (c.a < 0.5) discard;
  ALBEDO = c.rgb / c.a;
  ALPHA = 1.0;
}
