/*
 * Checks that a level survives being stored in a document and read again, and that optional fields
 * stay out of the dictionary until they are set. The round trip starts from the stages the
 * catalogue builds in code, so real levels serve as test data. Each is compared twice, once as
 * dictionary text and once field by field on the level itself. The second test builds a small
 * level by hand and looks at the keys it produces.
 */
#include "src/classic/level_dictionary.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/json.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/stage_variant_codec.hpp"

namespace noralune {
namespace {

using eng::Dictionary;
using eng::Variant;

// Comparing JSON text covers the whole dictionary in one go and prints both sides when they
// differ.
std::string text(const Dictionary& d) { return eng::to_json(d); }

// The level as a document stores it and reads it back: written, tagged, untagged, read.
LevelData through_file(const LevelData& level) {
  // The steps run from the inside out: level to dictionary, engine values to tagged ones, then to
  // text and back through the parser. The next line undoes the tagging before the level is read,
  // since `to_level_data` is given plain engine values.
  const Variant tagged = eng::parse_json(eng::to_json(StageVariantCodec::encode(LevelDictionary::to_dictionary(level)))).value();
  return LevelDictionary::to_level_data(StageVariantCodec::decode(tagged).as_dictionary());
}

TEST(LevelDictionary, EveryClassicStageReadsBackAsItWasWritten) {
  int stages = 0;
  // Both loops stop at the first index that does not exist, so they rely on worlds and stages
  // being numbered without gaps.
  for (int chapter = 0; Levels::world_exists(chapter); ++chapter) {
    for (int stage = 0; Levels::available(chapter, stage); ++stage) {
      if (!Levels::classic_stage(chapter, stage)) continue;
      ++stages;
      const LevelData made = Levels::make(chapter, stage).value();
      const LevelData read = through_file(made);
      const std::string id = std::to_string(chapter + 1) + "-" + std::to_string(stage + 1);
      // This catches what reading loses. A field that `to_dictionary` forgot to write would be
      // missing from both texts, which is why the level's own fields are compared as well below.
      EXPECT_EQ(text(LevelDictionary::to_dictionary(read)), text(LevelDictionary::to_dictionary(made))) << id;

      EXPECT_EQ(read.spawn, made.spawn) << id;
      EXPECT_EQ(read.gate, made.gate) << id;
      EXPECT_EQ(read.width, made.width) << id;
      EXPECT_EQ(read.solids, made.solids) << id;
      EXPECT_EQ(read.candies, made.candies) << id;
      EXPECT_EQ(read.hidden_candies, made.hidden_candies) << id;
      // The sizes must match before the loop, which uses one index for both lists; an `ASSERT`
      // ends the test here and prevents a read past the shorter one.
      ASSERT_EQ(read.enemies.size(), made.enemies.size()) << id;
      for (size_t i = 0; i < made.enemies.size(); ++i) {
        EXPECT_EQ(read.enemies[i].kind, made.enemies[i].kind) << id << " enemy " << i;
        EXPECT_EQ(read.enemies[i].pos, made.enemies[i].pos) << id << " enemy " << i;
        EXPECT_EQ(read.enemies[i].range, made.enemies[i].range) << id << " enemy " << i;
        EXPECT_EQ(read.enemies[i].lift, made.enemies[i].lift) << id << " enemy " << i;
      }
      ASSERT_EQ(read.mechanisms.size(), made.mechanisms.size()) << id;
      for (size_t i = 0; i < made.mechanisms.size(); ++i) {
        EXPECT_EQ(read.mechanisms[i].kind, made.mechanisms[i].kind) << id;
        EXPECT_EQ(read.mechanisms[i].pos, made.mechanisms[i].pos) << id;
        EXPECT_EQ(read.mechanisms[i].door, made.mechanisms[i].door) << id;
      }
      ASSERT_EQ(read.vehicles.size(), made.vehicles.size()) << id;
      for (size_t i = 0; i < made.vehicles.size(); ++i) {
        EXPECT_EQ(read.vehicles[i].id, made.vehicles[i].id) << id;
        EXPECT_EQ(read.vehicles[i].to, made.vehicles[i].to) << id;
      }
      ASSERT_EQ(read.sections.size(), made.sections.size()) << id;
      for (size_t i = 0; i < made.sections.size(); ++i) {
        EXPECT_EQ(read.sections[i].from, made.sections[i].from) << id;
        EXPECT_EQ(read.sections[i].name, made.sections[i].name) << id;
        EXPECT_EQ(read.sections[i].target_time, made.sections[i].target_time) << id;
      }
      // A shop's prop still shares the shop's record.
      for (const DecorItem& item : read.decor) {
        if (!item.shop) continue;
        bool shared = false;
        // Props without a shop were skipped above; one with a shop must match an entry in the list
        // of the level that was read.
        for (const auto& shop : read.shops) shared = shared || shop == item.shop;
        EXPECT_TRUE(shared) << id << " " << item.kind;
      }
    }
  }
  // Without this count the test would pass on an empty catalogue, or if the filter above skipped
  // each stage.
  EXPECT_EQ(stages, 10);
}

TEST(LevelDictionary, OptionalFieldsAreWrittenOnlyWhenSet) {
  LevelData level;
  level.width = 900;
  EnemySpec e;
  e.kind = "bee";
  level.enemies.push_back(e);
  Dictionary d = LevelDictionary::to_dictionary(level);
  EXPECT_FALSE(d.has("top"));
  EXPECT_FALSE(d.has("water"));
  EXPECT_FALSE(d.has("left_limit"));
  // A copy, so it stays valid when `d` is built anew further down.
  const Dictionary enemy = d.get("enemies").as_array()[0].as_dictionary();
  EXPECT_FALSE(enemy.has("lift"));
  EXPECT_FALSE(enemy.has("_visibility"));

  level.top = -700;
  level.water = eng::Rect2{1, 2, 3, 4};
  // Keys in `extra` are written at the top level of the dictionary, beside the ordinary fields, as
  // the last check shows.
  level.extra.set("custom", "kept");
  d = LevelDictionary::to_dictionary(level);
  EXPECT_EQ(d.get("top").to_real(), -700.0);
  EXPECT_EQ(d.get("water").to_rect2(), (eng::Rect2{1, 2, 3, 4}));
  EXPECT_EQ(d.get("custom").to_string(), "kept");
}

}  // namespace
}  // namespace noralune
