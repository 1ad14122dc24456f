// Stage 1-1 compacts its live voxel grid with the general pass (its presentation reads this file).
#include "../shaders/compact_live.glsl"
