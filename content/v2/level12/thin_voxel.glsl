// Stage 1-2 draws its thin-voxel sprite meshes as stage 1-1 does (its presentation reads this file).
#include "../level11/thin_voxel.glsl"
