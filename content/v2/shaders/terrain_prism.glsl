// A corner of a terrain prism, included by the terrain shaders after they define P: the
// one-pixel prism of the live grid stretched over the part on screen of a solid rectangle (world
// pixels: x, y, width, height; `canvas_offset` is the view's scroll). A rectangle off screen
// collapses to nothing. Gives the corner's place and, in `source_pixel`, the pixel its face
// shows: every face reads the pixels inside the rectangle, the top a row a few pixels in, under
// the art's bright edge line, the sides their edge columns.
const float FRONT = 26.0 * P;
const float BACK = -30.0 * P;

vec3 terrain_prism_corner(vec3 corner, vec3 normal, vec4 rect, vec2 canvas_offset, out vec2 source_pixel) {
  float u = clamp(corner.x / P, 0.0, 1.0);
  float v = clamp(-corner.y / P, 0.0, 1.0);
  // The 2D image is drawn at whole pixels; so are the prisms.
  vec2 offset = floor(canvas_offset + 0.5);
  vec2 lo = clamp(rect.xy + offset, vec2(0.0), vec2(480.0, 270.0));
  vec2 hi = clamp(rect.xy + rect.zw + offset, vec2(0.0), vec2(480.0, 270.0));
  vec2 screen = mix(lo, hi, vec2(u, v));
  source_pixel = clamp(screen, lo + 0.5, max(lo + 0.5, hi - 0.5));
  if (normal.y > 0.5) source_pixel.y = clamp(lo.y + 3.5, lo.y + 0.5, max(lo.y + 0.5, hi.y - 0.5));
  return vec3((screen.x - 240.0) * P, (270.0 - screen.y) * P, mix(BACK, FRONT, corner.z + 0.5));
}
