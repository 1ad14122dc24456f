#pragma once
// One extra layout record of a classic stage as its visual node reads it: a set piece painted by
// a named painter, or a plain image with an optional one-way top. Records come from authored
// layout documents and from the packaged defaults profile, both of which a user can replace, so
// every field is read with its default and a type check: a field of the wrong type (or a
// number that is not finite, or a scale of 0) is logged once with the record's id and the
// default is used; a missing field takes its default quietly.
//
// Lengths given "in reference units" (`preview_offset`, `collision_top`) are world units at the
// reference scale 0.25: a record of scale s draws them s / 0.25 times as long.
#include <optional>
#include <string>

#include "engine/core/variant.hpp"
#include "engine/math/vec2.hpp"

namespace noralune {

struct LayoutVisualRecord {
  static constexpr float REFERENCE_SCALE = 0.25f;

  std::string id;                       // the node's mark "layout_id"
  eng::Vec2 point;                      // `x`, `y`
  int z = 0;                            // whole part of `z`: the drawing layer
  eng::Vec2 scale{REFERENCE_SCALE, REFERENCE_SCALE};
  bool flip = false;
  std::optional<eng::Vec2> source_anchor;  // where the set piece stands in the code-built stage
  std::optional<std::string> visual_renderer;  // present: a set piece; absent: a layout sprite
  std::string art;                      // the layout sprite's image, a path under the content root
  eng::Vec2 preview_offset;             // the image's offset, in reference units
  bool preview_offset_given = false;    // the record names its offset
  std::optional<eng::Vec2> preview_size;  // a set piece's picture size, in its stage's units
  float collision_top = -1.0f;          // the one-way top's depth below y; negative: none

  // The record's fields; every complaint goes to the log as "[LAYOUT] ...".
  static LayoutVisualRecord read(const eng::Dictionary& record);
  // The anchor, or the record's own point when it has none.
  eng::Vec2 anchor() const { return source_anchor.value_or(point); }
  // The factor turning reference units into world units, per axis.
  eng::Vec2 ratio() const { return scale / REFERENCE_SCALE; }
};

}  // namespace noralune
