#pragma once
// Tagged values inside layout documents: {"$type": "Vector2", "value": [x, y]} and likewise
// "Vector3", "Rect2" and "Color" stand for a point, a triple, a rectangle and a colour.
#include "engine/core/variant.hpp"

namespace noralune {

class StageVariantCodec {
 public:
  StageVariantCodec() = delete;

  // The value with every tagged value replaced by what it stands for, at any depth. A tagged value
  // whose "value" is not a list of enough numbers stays an object.
  static eng::Variant decode(const eng::Variant& value);
  // False when some object names one of the four types but its "value" is not a list holding
  // enough numbers: a document carrying one is refused rather than read with made-up values.
  static bool well_formed(const eng::Variant& value);
  // The inverse of decode: every point, triple, rectangle and colour, at any depth, becomes its
  // tagged value. Components are written as the shortest decimal that reads back to the same float.
  static eng::Variant encode(const eng::Variant& value);
  // A float as the double of its shortest decimal text (0.88f gives 0.88, not 0.87999999523).
  static double number(float value);
};

}  // namespace noralune
