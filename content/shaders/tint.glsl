// Multiplies what an item draws by a colour: hit flashes, night tints, greyed-out icons.
uniform vec4 tint;

void fragment() {
  COLOR *= tint;
}
