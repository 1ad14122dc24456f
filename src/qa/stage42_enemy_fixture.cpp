/*
 * Adds one extra enemy to a stage by turning the first entry of a packaged JSON list into a layout
 * record and handing it to the base class's spawn call. Control starts in enter_tree, which reads
 * and parses the list, and enemy_record checks the entry and fills in defaults. A failed read, a
 * failed parse and an unusable first entry all end in the same warning, with nothing spawned.
 */
#include "src/qa/stage42_enemy_fixture.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "engine/io/json.hpp"
#include "src/classic/content_paths.hpp"

namespace noralune {

using eng::Array;
using eng::Dictionary;
using eng::Variant;

namespace {

constexpr double ENEMY_X = 280.0;
constexpr double ENEMY_Y = 224.0;
constexpr int ENEMY_Z = 5;

// Exactly two numbers pass through unchanged; anything else, such as a lone 2.0 or a three-entry
// array, becomes [1.0, 1.0].
Array scale_of(const Variant& v) {
  if (v.is_array() && v.as_array().size() == 2 && v.as_array()[0].is_number() && v.as_array()[1].is_number()) {
    return v.as_array();
  }
  Array one;
  one.push_back(Variant(1.0));
  one.push_back(Variant(1.0));
  return one;
}

}  // namespace

std::optional<Dictionary> Stage42EnemyFixture::enemy_record(const Variant& designs) {
  // Later entries are not tried, so a malformed first entry gives no record even when the second
  // is good.
  if (!designs.is_array() || designs.as_array().empty() || !designs.as_array()[0].is_dictionary()) return std::nullopt;
  const Dictionary design = designs.as_array()[0].as_dictionary();
  if (!design.get("path").is_string()) return std::nullopt;
  Dictionary record;
  record.set("id", ENEMY_ID);
  record.set("type", "enemy");
  record.set("art", design.get("path"));
  // Left out of the record when it is not a string, while frames and behavior are set to empty
  // values instead.
  if (design.get("enemy_kind").is_string()) record.set("enemy_kind", design.get("enemy_kind"));
  record.set("frames", design.get("frames").is_array() ? design.get("frames") : Variant(Array()));
  record.set("behavior", design.get("behavior").is_dictionary() ? design.get("behavior") : Variant(Dictionary()));
  record.set("scale", scale_of(design.get("scale")));
  record.set("x", ENEMY_X);
  record.set("y", ENEMY_Y);
  record.set("flip", false);
  record.set("z", ENEMY_Z);
  record.set("collision_top", -1);
  return record;
}

void Stage42EnemyFixture::enter_tree() {
  StageRuntime::enter_tree();
  // Tested after the base call; when false, the function leaves without spawning or logging.
  if (!initialized) return;
  // The packaged list only: the fixture looks at our own designs.
  std::optional<Dictionary> record;
  if (auto text = get_tree()->service<ContentPaths>().files().read_file(DESIGNS, ContentPaths::MAX_DOCUMENT_BYTES)) {
    if (auto designs = eng::parse_json(*text)) record = enemy_record(*designs);
  }
  if (!record) {
    eng::log_warning(std::string(DESIGNS) + " holds no enemy design: the stage has no extra enemy");
    return;
  }
  spawn_layout_enemy(*record);
}

}  // namespace noralune
