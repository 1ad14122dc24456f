// A window-only platform's ghost on the board: its baked mesh shows only inside the heroine's
// bubble window, as the platform does in the game's own image. The mesh is in the ghost frame's
// metres (x right, y down as minus y, from the frame's top-left corner), so each point's stage
// position is origin_game plus its vertex over one source pixel. Near the window's rim the ghost
// takes a mint glow; a closed window (radius 0) shows nothing. A bridge ghost (ghost_hint 1) has
// no window: it shows as a faint stipple of its colour where the bridge will stand. The board's
// box clips both and fades them at its sides. Both stages use this shader.
uniform vec2 origin_game;
uniform vec2 window_center;
uniform float window_radius;
uniform float ghost_hint;

#include "board_clip.glsl"

void vertex() {
  UV = origin_game + vec2(VERTEX.x / P, -VERTEX.y / P);
}

void fragment() {
  if (dropped_by_board(WORLD_POSITION, NORMAL, 1.0, true)) discard;
  if (ghost_hint > 0.5) {
    if (mod(floor(UV.x / 2.0) + floor(UV.y / 2.0), 2.0) < 1.0) discard;
    ALBEDO = mix(COLOR.rgb, vec3(1.0), 0.45);
    ALPHA = 1.0;
    return;
  }
  float d = distance(UV, window_center);
  if (window_radius <= 0.0 || d > window_radius) discard;
  float rim = smoothstep(window_radius - 8.0, window_radius, d);
  ALBEDO = mix(COLOR.rgb, vec3(0.72, 1.0, 0.92), rim * 0.6);
  EMISSION = vec3(0.08, 0.16, 0.14) * rim;
  ALPHA = 1.0;
}
