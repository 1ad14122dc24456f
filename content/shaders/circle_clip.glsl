// Keeps what an item draws inside a circle of the world: the bubble window onto the sour forest.
// A fragment whose world position lies farther than `radius` from `center` becomes fully
// transparent; everything inside is drawn as it is.
uniform vec2 center;
uniform float radius;

void fragment() {
  if (distance(WORLD_POSITION, center) > radius) {
    COLOR.a *= 0.0;
  }
}
