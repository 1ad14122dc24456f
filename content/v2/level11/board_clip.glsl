// The board's clip box of the stage presentations of 1-1 and 1-2, included by their shaders. The
// presentation sends it to every material it draws with: the world-to-volume transform as its
// three axes and origin, the box in volume metres, and how far in from its left and right sides
// the stage fades. Outside the box nothing is drawn; near the sides whole source-pixel cells drop
// out in an ordered pattern, so the fade stays crisp and every surface opaque.
uniform vec3 clip_world_to_board_x;
uniform vec3 clip_world_to_board_y;
uniform vec3 clip_world_to_board_z;
uniform vec3 clip_world_to_board_origin;
uniform vec3 clip_min;
uniform vec3 clip_max;
uniform float edge_transition;

const float P = 0.7 / 480.0;

vec3 board_point(vec3 world) {
  return clip_world_to_board_x * world.x + clip_world_to_board_y * world.y + clip_world_to_board_z * world.z +
         clip_world_to_board_origin;
}

// 1 well inside the box, falling to 0 at its left and right sides; -1 outside it. Before the
// box is sent (an empty box) everything counts as inside.
float board_fade(vec3 p) {
  if (any(greaterThanEqual(clip_min, clip_max))) return 1.0;
  if (any(lessThan(p, clip_min)) || any(greaterThan(p, clip_max))) return -1.0;
  float side = min(p.x - clip_min.x, clip_max.x - p.x);
  return edge_transition > 0.0 ? clamp(side / edge_transition, 0.0, 1.0) : 1.0;
}

// The threshold a cell's opacity must pass to be drawn: a 4x4 ordered pattern over the source
// pixel cells of the volume. `outward` (the surface normal in the volume) moves a point on a
// cell's side back into its own cell.
float cell_threshold(vec3 p, vec3 outward) {
  ivec2 c = ivec2(floor((p.xy - outward.xy * 0.5 * P) / P)) & 3;
  int i = c.x + 4 * c.y;
  const float ORDER[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
  return (ORDER[i] + 0.5) / 16.0;
}

// Whether the board drops this fragment: outside its box, or in a cell that has faded out.
// `opacity` is the surface's own (an instance fading out as a whole). Fragments only: the
// caller discards.
bool dropped_by_board(vec3 world, vec3 world_normal, float opacity, bool use_box) {
  vec3 p = board_point(world);
  float fade = use_box ? board_fade(p) : 1.0;
  if (fade < 0.0) return true;
  float keep = min(fade, opacity);
  if (keep >= 1.0) return false;
  vec3 n = clip_world_to_board_x * world_normal.x + clip_world_to_board_y * world_normal.y + clip_world_to_board_z * world_normal.z;
  return keep <= cell_threshold(p, dot(n, n) > 0.0 ? normalize(n) : vec3(0.0));
}
