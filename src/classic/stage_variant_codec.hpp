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
};

}  // namespace noralune
