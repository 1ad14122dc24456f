// The thin-voxel sprite meshes of the stage's presentation. Their colour is the standard one (the
// baked voxel colours times the instance colour); the instance transform gives the depth of the
// kind's object profile. `clip_to_board` (from that profile) says whether the board's box clips
// them; the instance colour's alpha (a prop fading out as a whole near the edges of the visible
// strip) drops whole cells in the same ordered pattern as the box's edge fade.
uniform float clip_to_board;

#include "board_clip.glsl"

void fragment() {
  if (dropped_by_board(WORLD_POSITION, NORMAL, ALPHA, clip_to_board > 0.5)) discard;
  ALPHA = 1.0;
}
