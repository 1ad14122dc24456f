// Stage 1-2 draws its terrain prisms as stage 1-1 does (its presentation reads this file).
#include "../level11/terrain_voxel.glsl"
