#pragma once
// The classic layout adapter: makes the classic stage host of every classic stage (1-1 to 3-3 and
// 4-1) and decides what it plays: the code-built level of the stage catalogue, or a level
// converted from the stage's authored "classic_v1" layout document.
//
// A classic document stores a whole level dictionary (with tagged values) in its classic
// extension; its layout records are what an editor can move, scale or add. A record with a valid
// `runtime_binding` stands for one value of an editable field and carries its displacement and
// scaling into that value; a record without one is turned into a value by its type. Keys no record
// touches reach the level unchanged.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/variant.hpp"
#include "engine/math/vec2.hpp"

namespace eng {
class Os;
class SceneTree;
}  // namespace eng

namespace noralune {

class ContentPaths;
class Game;

class StageLegacyAdapter {
 public:
  StageLegacyAdapter() = delete;

  static constexpr const char* BINDING_WARNING = "Layout binding ignored; spawning by public type: ";

  // A new classic stage host for the stage, not yet in the tree, or nullptr when the stage
  // catalogue does not offer it. Unless force_old or a legacy switch is set, a usable classic
  // layout document becomes its authored level; the document is read in every case, so the
  // content override logs where it came from. The tree gives the content override and the
  // launch arguments.
  static std::unique_ptr<Game> create_game(eng::SceneTree& tree, int chapter, int stage, bool force_old = false);

  // "--legacy-levels" among the user arguments, or NORALUNE_LEGACY_LEVELS=1.
  static bool legacy_requested(const eng::Os& os);
  // The stage's classic layout document (data/stages/<world>-<stage>_layout.json), or empty.
  static eng::Dictionary document_for(ContentPaths& paths, int chapter, int stage);
  // Whether the document may be played: not empty and its migration_status "pass" (or absent).
  static bool usable(const eng::Dictionary& document);
  // The level dictionary a classic document describes.
  static eng::Dictionary runtime_data(const eng::Dictionary& document);
  static bool valid_binding(const eng::Dictionary& record, const eng::Dictionary& editable_fields);
  // The value moved by `displacement` and scaled by `ratio` about `anchor`, by the rules of each key.
  static eng::Variant shift_value(const eng::Variant& value, eng::Vec2 displacement, eng::Vec2 ratio, eng::Vec2 anchor,
                                  std::string_view key = {});
  // The enemy spec completed from its record.
  static eng::Dictionary enemy_value(const eng::Dictionary& record, eng::Dictionary spec);
};

}  // namespace noralune
