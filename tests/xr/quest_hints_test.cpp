// The hint card texts of the headset's 1-1 and 1-2: the controller-button header of every kind of
// hint in English and Turkish, the body from the packaged table or the game's own text, the
// packaged table itself, what a bad table gives, and the exceptions of 1-2.
#include "src/xr/quest_hints.hpp"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "engine/io/files.hpp"
#include "src/app/prefs.hpp"
#include "src/xr/quest_hints15.hpp"

namespace noralune {
namespace {

// A game text table of the languages given, each holding one hint.
void give_texts(Prefs& prefs, std::initializer_list<std::pair<const char*, const char*>> texts, const char* key) {
  // Puts one text per language under the same key, straight into the string tables, so no content
  // file is needed.
  for (const auto& [language, text] : texts) prefs.strings.set(language, eng::Dictionary{{key, std::string(text)}});
}

// One action and gesture with the header expected in each of the two languages that have their own
// wording.
struct HeaderCase {
  const char* action;
  const char* gesture;
  const char* en;
  const char* tr;
};

// Every action with every gesture the catalogue knows.
constexpr std::array<HeaderCase, 24> HEADERS{{
    {"move", "tap", "Left thumbstick: move", "Sol çubuk: hareket"},
    {"move", "hold", "Left thumbstick: move", "Sol çubuk: hareket"},
    {"move", "release", "Left thumbstick: move", "Sol çubuk: hareket"},
    {"move", "hold_tap", "Left thumbstick: move", "Sol çubuk: hareket"},
    {"move", "tap_hold", "Left thumbstick: move", "Sol çubuk: hareket"},
    {"move", "auto", "Left thumbstick: move", "Sol çubuk: hareket"},
    {"jump", "tap", "Press A", "A: bas"},
    {"jump", "hold", "Hold A", "A: basılı tut"},
    {"jump", "release", "Release A", "A: bırak"},
    {"jump", "hold_tap", "Hold B, then press X", "B: basılı tut, sonra X: bas"},
    {"jump", "tap_hold", "Press X, then hold B", "X: bas, sonra B: basılı tut"},
    {"jump", "auto", "Press A", "A: bas"},
    {"bubble", "tap", "Press X", "X: bas"},
    {"bubble", "hold", "Hold B", "B: basılı tut"},
    {"bubble", "release", "Release B", "B: bırak"},
    {"bubble", "hold_tap", "Hold B, then press X", "B: basılı tut, sonra X: bas"},
    {"bubble", "tap_hold", "Press X, then hold B", "X: bas, sonra B: basılı tut"},
    {"bubble", "auto", "Press X", "X: bas"},
    {"bubble_jump", "tap", "Press X", "X: bas"},
    {"bubble_jump", "hold", "Hold B", "B: basılı tut"},
    {"bubble_jump", "release", "Release B", "B: bırak"},
    {"bubble_jump", "hold_tap", "Hold B, then press X", "B: basılı tut, sonra X: bas"},
    {"bubble_jump", "tap_hold", "Press X, then hold B", "X: bas, sonra B: basılı tut"},
    {"bubble_jump", "auto", "Press X", "X: bas"},
}};

TEST(QuestHints, EveryActionAndGestureHasItsHeaderInEnglishAndTurkish) {
  // The table is four actions by six gestures. Moving ignores the gesture, and "auto" reads like a
  // tap. Jump uses A for a single gesture, but its combined gestures name B and X just as the
  // bubble's do.
  for (const HeaderCase& c : HEADERS) {
    SCOPED_TRACE(std::string(c.action) + " " + c.gesture);
    // A catalogue of one made-up hint is passed in place of the game's, so each pair can be tried
    // even if no real hint uses it.
    const std::array<HintEntry, 1> catalogue{{{"probe", "1-1", c.action, c.gesture}}};
    EXPECT_EQ(QuestHints::header("en", "probe", catalogue), c.en);
    EXPECT_EQ(QuestHints::header("tr", "probe", catalogue), c.tr);
    EXPECT_EQ(QuestHints::header("ja", "probe", catalogue), c.en) << "every other language reads English";
  }
}

TEST(QuestHints, SomeHintsHaveTheirOwnHeaderAndAHintOutsideTheCatalogueReadsAsAPressOfX) {
  struct Case {
    const char* key;
    const char* en;
    const char* tr;
  };
  // These run on the real catalogue. No action and gesture above gives "Press B" or the sentences
  // for the window and the boss, so those headers must be chosen by the hint's key. The last key
  // is in no catalogue and still has to give a usable header.
  const Case cases[] = {
      {"capture", "Press B", "B: bas"},
      {"throw", "Press B", "B: bas"},
      {"blue_catch", "Press B", "B: bas"},
      {"window", "Release B, then press A", "B’yi bırak, sonra A’ya bas"},
      {"boss", "Hold B; press A to jump", "B’yi basılı tut; A ile zıpla"},
      {"inflate", "Hold B", "B: basılı tut"},
      {"collect", "Left thumbstick: move", "Sol çubuk: hareket"},
      {"not_in_the_catalogue", "Press X", "X: bas"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(QuestHints::header("en", c.key, ContextHints::CATALOG), c.en);
    EXPECT_EQ(QuestHints::header("tr", c.key, ContextHints::CATALOG), c.tr);
  }
}

TEST(QuestHints, TheCardIsTheHeaderOverTheTablesBodyElseTheGamesOwnText) {
  Prefs prefs;
  give_texts(prefs, {{"en", "Blow a bubble."}, {"de", "Puste eine Blase."}, {"tr", "Baloncuk üfle."}}, "hint_inflate");
  // The table goes from language to text key to body and holds only English here, so the other
  // languages have to fall back. Its keys carry the "hint_" prefix, while card() takes the bare
  // hint name.
  const QuestHints hints(QuestHints::Table{{"en", {{"hint_inflate", "Hold B to blow."}}}});
  struct Case {
    const char* language;
    const char* card;
  };
  const Case cases[] = {
      {"en", "Hold B\nHold B to blow."},
      // A language the table lacks: the game's text of that language under its own header.
      {"de", "Hold B\nPuste eine Blase."},
      {"tr", "B: basılı tut\nBaloncuk üfle."},
      // Neither table has Japanese: the game's English.
      {"ja", "Hold B\nBlow a bubble."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // The language is read from the settings at each call, so one QuestHints serves all the cases
    // and need not be rebuilt after a change of language.
    prefs.settings.set("language", c.language);
    EXPECT_EQ(hints.card(prefs, "inflate"), c.card);
  }
  prefs.settings.set("language", "en");
  EXPECT_EQ(hints.card(prefs, "gear"), "Hold B\nhint_gear") << "no text anywhere: the text key";
}

TEST(QuestHints, ABadTableEntryIsLoggedAndLeftOutAndTheRestIsKept) {
  struct Case {
    const char* text;
    size_t languages;
    const char* logged;
  };
  // Text that is not an object gives an empty table. In the other cases something good stands
  // beside the bad entry, so one language must remain: a bad language drops only itself, and a bad
  // hint leaves its language in place.
  const Case cases[] = {
      {"not json", 0, "is not a JSON object"},
      {"[1, 2]", 0, "is not a JSON object"},
      {R"({"en": "text", "de": {"hint_jump": "Spring."}})", 1, "en is not an object"},
      {R"({"xx": {"hint_jump": "Jump."}, "de": {"hint_jump": "Spring."}})", 1, "unknown language \"xx\""},
      {R"({"de": {"hint_jump": 4, "hint_gear": "Dreh."}})", 1, "de hint_jump is not a hint text"},
      {R"({"de": {"hint_jump": "", "hint_gear": "Dreh."}})", 1, "de hint_jump is not a hint text"},
      {R"({"de": {"jump": "Spring.", "hint_gear": "Dreh."}})", 1, "de jump is not a hint text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ::testing::internal::CaptureStdout();
    const QuestHints::Table table = QuestHints::parse(c.text, "quest_hints.json");
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(table.size(), c.languages);
    // The name given to parse() has to appear in the log, so that a complaint can be traced to its
    // file.
    EXPECT_NE(log.find("[CONTENT] quest_hints.json"), std::string::npos) << log;
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
  }
  ::testing::internal::CaptureStdout();
  // The body is one character over MAX_BODY. It must be left out whole, not cut short, while the
  // hint next to it stays.
  const QuestHints::Table table =
      QuestHints::parse(R"({"de": {"hint_jump": ")" + std::string(QuestHints::MAX_BODY + 1, 'a') + R"(", "hint_gear": "Dreh."}})",
                        "quest_hints.json");
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("de hint_jump is not a hint text"), std::string::npos);
  // Stops the test before at(), which would throw on a missing language.
  ASSERT_EQ(table.count("de"), 1u);
  EXPECT_EQ(table.at("de").size(), 1u);
  EXPECT_EQ(table.at("de").at("hint_gear"), "Dreh.");
}

TEST(QuestHints, APackagedTableIsReadAndAMissingOneLeavesTheGamesTexts) {
  ::testing::internal::CaptureStdout();
  // With neither root present, read() must give an empty table and a log line, not a failure; the
  // cards then use the game's own texts.
  EXPECT_TRUE(QuestHints::read(eng::Files("/nonexistent-content-root", "/nonexistent-user-root")).empty());
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("[CONTENT] res://v2/level11/quest_hints.json"), std::string::npos);
}

// The packaged table: every language of the game, each with the same hints of 1-1 and 1-2.
TEST(QuestHints, ThePackagedTableHoldsEveryLanguageWithTheSameHintsOfTheForestStages) {
  ::testing::internal::CaptureStdout();
  const QuestHints::Table table = QuestHints::read(eng::Files(NORALUNE_TEST_CONTENT, "/nonexistent-user-root"));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "the packaged table reads without a complaint";
  // The equal size together with the check of each language below rules out a missing language and
  // also an extra one.
  ASSERT_EQ(table.size(), Prefs::LANGS.size());
  for (std::string_view language : Prefs::LANGS) ASSERT_EQ(table.count(language), 1u) << language;
  const auto& english = table.at("en");
  for (const auto& [key, body] : english) {
    // Drops the five characters of "hint_", since the catalogue lists bare names: "hint_bell" is
    // looked up as "bell".
    const std::string_view id = std::string_view(key).substr(5);
    bool forest = false;
    // A hint has to be in the catalogue under 1-1 or 1-2; a key that is misspelt or belongs to
    // another stage fails here.
    for (const HintEntry& e : ContextHints::CATALOG) forest |= e.id == id && (e.stage == "1-1" || e.stage == "1-2");
    EXPECT_TRUE(forest) << key;
  }
  for (const auto& [language, bodies] : table) {
    // Only the keys are compared, so a translation may differ freely in its text but may not lack
    // a hint or add one. Sets make the failure message list the keys that differ.
    std::set<std::string> keys, expected;
    for (const auto& entry : bodies) keys.insert(entry.first);
    for (const auto& entry : english) expected.insert(entry.first);
    EXPECT_EQ(keys, expected) << language;
  }
}

TEST(QuestHints15, TheBellIsRungWithXAndTheWeightHasItsOwnCard) {
  Prefs prefs;
  // The body given says "release B twice" and the card must say X: the bell's body is changed on
  // its way to the card, not only its header.
  const QuestHints15 hints(QuestHints::Table{{"en", {{"hint_bell", "Ring it: release B twice, then run!"}}}});
  EXPECT_EQ(hints.card(prefs, "bell"), "Press X\nRing it: release X twice, then run!");
  // The table has no text for the weight, so its whole card comes from QuestHints15. Languages
  // other than Turkish read the English card.
  for (const char* language : {"en", "de", "ja", "pl"}) {
    prefs.settings.set("language", language);
    EXPECT_EQ(hints.card(prefs, "weight"),
              "Press X, then hold B\nPress X to release the weight; hold B until it reaches the top and opens the gate.")
        << language;
  }
  prefs.settings.set("language", "tr");
  EXPECT_EQ(hints.card(prefs, "weight"),
            "X’e bas, sonra B’yi basılı tut\nAğırlığı X ile serbest bırak; tepeye ulaşıp kapıyı açana kadar B’yi basılı tut.");
  // Compares with a plain QuestHints built from the same bodies, so a hint without an exception
  // must give the same card in both classes. The language is still Turkish here.
  EXPECT_EQ(hints.card(prefs, "inflate"), QuestHints(hints.bodies).card(prefs, "inflate")) << "the rest as in 1-1";
}

}  // namespace
}  // namespace noralune
