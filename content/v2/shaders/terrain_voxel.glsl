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
  vec2 screen = INSTANCE_CUSTOM.xy + vec2(u, v) * INSTANCE_CUSTOM.zw + canvas_offset;
  screen = clamp(screen, vec2(0.0), vec2(480.0, 270.0));
  VERTEX = vec3((screen.x - 240.0) * P, (270.0 - screen.y) * P, mix(BACK, FRONT, VERTEX.z + 0.5));
  // Faces that do not face the viewer along x or y read the edge row or column inside.
  UV = clamp(screen, vec2(0.5), vec2(479.5, 269.5));
}

void fragment() {
  vec4 c = texelFetch(source_view, ivec2(floor(UV)), 0);
  if (c.a < 0.5) discard;
  ALBEDO = c.rgb / c.a;
  ALPHA = 1.0;
}
