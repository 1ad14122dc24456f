/*
 * Holds the packaged layout documents to the stages built in code, in two ways. First the stored
 * text must equal a fresh export byte for byte; then each freshly made document is run through the
 * legacy adapter and must give the same level as its builder. Both walk the same classic stages
 * and feed in the set pieces of the defaults profile, so a change to a builder or to that profile
 * can make the stored text outdated.
 */
#include "src/classic/classic_layout_export.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/io/json.hpp"
#include "src/classic/layout_format.hpp"
#include "src/classic/level_dictionary.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/stage_legacy_adapter.hpp"
#include "tests/support/packaged_content.hpp"

namespace noralune {
namespace {

using eng::Dictionary;

// Turns indexes that count from 0 into the printed id: (1, 2) gives "2-3".
std::string id_of(int chapter, int stage) { return std::to_string(chapter + 1) + "-" + std::to_string(stage + 1); }

std::string packaged_text(int chapter, int stage) {
  // Binary mode keeps line endings as stored, which an exact comparison needs. A file that can't
  // be opened gives an empty text and so shows up as a mismatch.
  std::ifstream in(eng::testing::packaged(ClassicLayoutExport::packaged_path(chapter, stage)), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stage's set pieces of the packaged defaults profile.
eng::Array profile_pieces(int chapter, int stage) {
  std::ifstream in(eng::testing::packaged("data/layout_profiles/classic_visual_defaults.json"), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A profile that can't be opened is passed as nullopt, which keeps it distinct from one that is
  // empty.
  return ClassicLayoutExport::set_pieces(in ? std::optional<std::string>(text.str()) : std::nullopt, chapter, stage);
}

template <typename F>
void each_classic_stage(F&& f) {
  // Both loops stop at the first index that doesn't exist, so chapters and stages must be numbered
  // without gaps. A stage that isn't classic is skipped and does not end the walk.
  for (int chapter = 0; Levels::world_exists(chapter); ++chapter) {
    for (int stage = 0; Levels::available(chapter, stage); ++stage) {
      if (Levels::classic_stage(chapter, stage)) f(chapter, stage);
    }
  }
}

TEST(ClassicLayoutExport, ThePackagedDocumentsAreWhatTheBuildersMakeNow) {
  each_classic_stage([](int chapter, int stage) {
    const std::string packaged = packaged_text(chapter, stage);
    // Compared into a bool so that a failure prints the message below and not two whole documents.
    const bool same = packaged == ClassicLayoutExport::text(chapter, stage, profile_pieces(chapter, stage)).value();
    EXPECT_TRUE(same) << ClassicLayoutExport::packaged_path(chapter, stage)
                      << " is not what stage " << id_of(chapter, stage) << "'s builder makes now; run `"
                      << ClassicLayoutExport::COMMAND << "` and commit the documents";
  });
}

// Played through the classic layout adapter, each document gives its stage's code-built level:
// the same dictionary, except the candy colours the adapter always names ("pink", as drawn), and
// its extra records are the stage's set pieces of the defaults profile.
TEST(ClassicLayoutExport, EachDocumentPlaysAsItsCodeBuiltStage) {
  int stages = 0;
  each_classic_stage([&](int chapter, int stage) {
    // Counted before any ASSERT, which on failure leaves only this call of the lambda; the
    // remaining stages still run. The total at the end keeps an empty walk from passing.
    ++stages;
    const std::string id = id_of(chapter, stage);
    const eng::Array pieces = profile_pieces(chapter, stage);
    const Dictionary doc = ClassicLayoutExport::document(chapter, stage, pieces).value();
    ASSERT_TRUE(LayoutFormat::valid_document(doc)) << id;
    EXPECT_EQ(doc.get("stage_id").to_string(), id);
    ASSERT_TRUE(StageLegacyAdapter::usable(doc)) << id;
    LevelData played = LevelDictionary::to_level_data(StageLegacyAdapter::runtime_data(doc));
    const LevelData made = Levels::make(chapter, stage).value();
    ASSERT_EQ(played.candy_styles.size(), played.candies.size()) << id;
    for (const std::string& style : played.candy_styles) EXPECT_EQ(style, "pink") << id;
    // Colours and extra records are checked on their own, then overwritten with the builder's, so
    // that the comparison of whole dictionaries covers everything else.
    played.candy_styles = made.candy_styles;
    EXPECT_EQ(eng::to_json(played.extra_records), eng::to_json(pieces)) << id;
    played.extra_records = made.extra_records;
    EXPECT_EQ(eng::to_json(LevelDictionary::to_dictionary(played)), eng::to_json(LevelDictionary::to_dictionary(made))) << id;
    EXPECT_EQ(played.hidden_candies, made.hidden_candies) << id;
  });
  EXPECT_EQ(stages, 10);
}

TEST(ClassicLayoutExport, OnlyClassicStagesHaveDocuments) {
  EXPECT_FALSE(ClassicLayoutExport::document(3, 1));
  EXPECT_FALSE(ClassicLayoutExport::document(9, 0));
  EXPECT_EQ(ClassicLayoutExport::packaged_path(1, 2), "data/stages/2-3_layout.json");
}

}  // namespace
}  // namespace noralune
