// Stage 1-2 compacts its live voxel grid as stage 1-1 does (its presentation reads this file).
#include "../level11/compact_live.glsl"
