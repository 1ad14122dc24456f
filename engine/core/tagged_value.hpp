#pragma once
// A value of the configuration notation that has no engine type of its own: integer vectors and
// rectangles, four-component vectors, quaternions, bases, 2D transforms, boxes, planes, packed
// and typed arrays, node paths, string names and objects, kept as the constructor's name with
// its arguments so that a file written by another program reads, and writes back, whole.
#include <string>

#include "engine/core/array.hpp"

namespace eng {

struct TaggedValue {
  // The constructor as written: "Vector2i", "PackedStringArray", "Array[int]", "NodePath",
  // "StringName" (written &"name"), "Object".
  std::string type;
  // Its arguments, read as values; for "Object" the class name and a dictionary of properties.
  Array value;
  // A constructor the engine does not know, or one whose arguments do not fit it: the call exactly
  // as it was read, written back as it stands (value stays empty then).
  std::string text;

  bool opaque() const { return !text.empty(); }
  bool operator==(const TaggedValue& other) const {
    return type == other.type && text == other.text && value == other.value;
  }
};

}  // namespace eng
