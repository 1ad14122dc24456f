#pragma once
// What of a drawing command can be seen, so a painter spends no fill on the rest: a picture's
// fully transparent margins are not drawn, and blending is left off where a command covers what
// is under it completely. Only drawn-only pictures (their pixels let go after upload) are
// looked into: their measures are taken once and never change.
#include "engine/canvas/draw_command.hpp"

namespace eng {

struct PaintItem;

// Narrows a TextureRect command to the part of its picture that is not fully transparent (with a
// texel of room for linear filtering); false when nothing of it shows. Other commands, repeating
// or mipmapped pictures and pictures whose pixels are kept are left as they are.
bool trim_to_visible(DrawCommand& c);

// Whether the command, painted under `item`, leaves nothing of what is under it showing wherever
// it draws (an opaque colour or a fully opaque picture, plain mixing, no shader) and is large
// enough that drawing it without blending is worth a batch of its own.
bool covers_opaquely(const DrawCommand& c, const PaintItem& item);

}  // namespace eng
