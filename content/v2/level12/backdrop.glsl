// Stage 1-2 draws its single backdrop as stage 1-1 does (its presentation reads this file).
#include "../level11/backdrop.glsl"
