#pragma once
// The level dictionary as a file holds it (a classic layout document's stored level, converted
// by the classic layout adapter) turned into LevelData. Points and rectangles come as decoded
// values or as plain number lists; a value of the wrong shape takes the field's default. Keys
// the game does not know travel along in LevelData::extra.
#include "engine/core/variant.hpp"
#include "src/classic/level_data.hpp"

namespace noralune {

class LevelDictionary {
 public:
  LevelDictionary() = delete;

  static LevelData to_level_data(const eng::Dictionary& d);
  // The inverse: every field and record of the level under the keys to_level_data reads, so that
  // reading the result gives the same level back. Optional fields are written only when set;
  // what the host adds while building (placed pictures, shop prompts are kept) is not written.
  // Points and rectangles are plain values; StageVariantCodec::encode makes them tagged.
  static eng::Dictionary to_dictionary(const LevelData& l);
};

}  // namespace noralune
