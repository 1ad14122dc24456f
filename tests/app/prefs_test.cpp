/*
 * Starts a Prefs node in a throwaway scene tree and checks what it takes from the profile
 * noralune.cfg, what it drops or clamps, and what it writes back. Most cases go through a fixture
 * whose temporary directory outlives each start, so a test can write a profile, start, change
 * something, and start again on the result. Loading happens while the node is created, so the
 * profile, locale, arguments and write fault have to be in place before that. The later tests turn
 * to damaged profiles: a copy of the unreadable file has to exist before a save may replace it.
 */
#include "src/app/prefs.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_server.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/files.hpp"
#include "engine/os/os.hpp"
#include "engine/text/font.hpp"
#include "engine/text/font_face.hpp"
#include "src/app/version.hpp"
#include "support/temp_dir.hpp"

namespace noralune {
namespace {

namespace fs = std::filesystem;
using eng::Array;
using eng::Dictionary;
using eng::Variant;

TEST(Prefs, DeviceLanguageFromTheLocale) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // A script tag outweighs the region: zh_SG alone gives zh_CN, but zh_Hant_SG gives zh_TW.
  // Portuguese of Portugal maps to the one Portuguese there is, and a language without a
  // translation, such as Swedish, falls to English.
  const Case cases[] = {{"zh_HK", "zh_TW"}, {"zh_Hant_SG", "zh_TW"}, {"zh_SG", "zh_CN"}, {"zh_MO", "zh_TW"}, {"pt_PT", "pt_BR"},
                        {"sv_SE", "en"},    {"tr_TR", "tr"},         {"ja", "ja"},       {"en_US", "en"}};
  for (const Case& c : cases) EXPECT_EQ(Prefs::device_language(c.locale), c.language) << c.locale;
}

TEST(Prefs, VersionLabel) {
  eng::OsConfig c;
  // The revision is set in the environment here, yet the label leaves it out, because the
  // steam_desktop feature is absent.
  c.features = {"pc"};
  c.env = {{"NORALUNE_DECK_REVISION", "r7"}};
  EXPECT_EQ(Version::label(eng::Os(c)), "v0.1.21 · build 22");
  c.features = {"pc", "steam_desktop"};
  EXPECT_EQ(Version::label(eng::Os(c)), "v0.1.21 · build 22 · r7");
  // An empty revision counts as none, so no trailing separator appears even with steam_desktop on.
  c.env = {{"NORALUNE_DECK_REVISION", ""}};
  EXPECT_EQ(Version::label(eng::Os(c)), "v0.1.21 · build 22");
}

// The face names of the UI font's chain, file names only.
std::vector<std::string> chain_of(const eng::Font& font) {
  std::vector<std::string> names;
  for (size_t i = 0; i < font.face_count(); ++i) names.push_back(fs::path(font.face(i)->name()).filename().string());
  return names;
}

TEST(Prefs, TheFontChainPutsTheLanguagesOwnFaceFirstAmongTheCjkFaces) {
  struct Case {
    const char* language;
    bool pixel_font;  // the packaged pixel font is there
    std::vector<std::string> chain;
  };
  const std::string jp = "NotoSansJP-ZQ.ttf", kr = "NotoSansKR-ZQ.ttf", sc = "NotoSansSC-ZQ.ttf", tc = "NotoSansTC-ZQ.ttf";
  const std::string pixel = "PixelifySans.ttf", latin = "Nunito-ExtraBold.ttf", symbols = "NotoSansSymbols2-ZQ.ttf";
  // The pixel face leads when it is there, then the Latin one. The player's own CJK face moves to
  // the front of its group while the others keep the order jp, kr, sc, tc, so zh_TW gives tc, jp,
  // kr, sc. The symbols come last.
  const Case cases[] = {
      {"en", true, {pixel, latin, jp, kr, sc, tc, symbols}},
      {"ko", true, {pixel, latin, kr, jp, sc, tc, symbols}},
      {"zh_TW", true, {pixel, latin, tc, jp, kr, sc, symbols}},
      {"ja", false, {latin, jp, kr, sc, tc, symbols}},
  };
  const char* content = std::getenv("NORALUNE_CONTENT");
  // The path is made absolute because it becomes the target of symbolic links, and a relative
  // target would be resolved from the link's own directory.
  const fs::path fonts = fs::absolute(content ? content : "content") / "assets/fonts";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    eng::testing::TempDir base("prefs-fonts");
    fs::create_directories(base / "content/assets/fonts");
    for (const auto& entry : fs::directory_iterator(fonts)) {
      // Each case gets its own content tree of links to the real fonts; leaving one link out
      // stands for a build without the pixel font.
      if (c.pixel_font || entry.path().filename() != pixel) fs::create_symlink(entry.path(), base / "content/assets/fonts" / entry.path().filename());
    }
    // The language is chosen through the profile, as a player's choice would be, and has to be on
    // disk before Prefs is created.
    base.write("user/noralune.cfg", std::string("[settings]\n\nlanguage=\"") + c.language + "\"\n");
    eng::OsConfig config;
    config.features = {"pc"};
    config.content_root = (base / "content").string();
    config.user_root = (base / "user").string();
    eng::SceneTree tree;
    tree.set_service(std::make_shared<eng::Os>(config));
    Prefs& p = *tree.root()->create_child<Prefs>();
    ASSERT_EQ(p.language(), c.language);
    ASSERT_NE(p.font, nullptr);
    EXPECT_EQ(chain_of(*p.font), c.chain);
    // Latin letters come from the chain's head; in Korean, Hangul from the Korean face before the others.
    EXPECT_EQ(p.font->face_for(U'A'), 0u);
    if (std::string(c.language) == "ko") {
      // A position in the expected list is also the face index in the font: with pixel and Latin
      // ahead of it, the Korean face is number 2.
      const auto korean = std::find(c.chain.begin(), c.chain.end(), kr) - c.chain.begin();
      EXPECT_EQ(p.font->face_for(U'한'), static_cast<size_t>(korean));
    }
  }
}

// Holds one temporary content and user directory per test and at most one running tree. Everything
// a start depends on is set on the fixture or passed to start(), and the profile survives from one
// start to the next.
class PrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(base_ / "user");
    // The key "back" is in both tables, to show which one wins, and Turkish has only "play", to
    // show the fallback to English.
    base_.write("content/assets/i18n/strings.json", R"({"en": {"play": "Play", "back": "Back"}, "tr": {"play": "Oyna"}})");
    base_.write("content/assets/i18n/hints.json", R"({"en": {"hint_jump": "Jump!", "back": "Go back"}})");
  }
  void TearDown() override { tree_.reset(); }
  // Replaces any earlier tree, so a Prefs reference from a previous start() is dead after this
  // call. The default locale is German because the profiles here name other languages, which tells
  // a language read from the file apart from the device's.
  Prefs& start(std::vector<std::string> args = {}, std::string locale = "de_DE") {
    eng::OsConfig c;
    c.args = std::move(args);
    c.locale = std::move(locale);
    c.features = {"pc"};
    c.content_root = (base_ / "content").string();
    c.user_root = (base_ / "user").string();
    tree_ = std::make_unique<eng::SceneTree>();
    auto os = std::make_shared<eng::Os>(c);
    // The fault goes in before Prefs exists, so writes made while loading meet it too. A test has
    // to assign fault_ before it calls start().
    os->files().set_write_fault(fault_);
    tree_->set_service(os);
    return *tree_->root()->create_child<Prefs>();
  }
  // Starts the game with its standard error captured.
  std::string start_logged(Prefs** started = nullptr) {
    // GoogleTest allows one stderr capture at a time, so this must not be called while a test has
    // its own capture open.
    testing::internal::CaptureStderr();
    Prefs& p = start();
    if (started) *started = &p;
    return testing::internal::GetCapturedStderr();
  }
  // The copies of unreadable profiles kept beside the file, by name.
  std::vector<std::string> copies() {
    // Returns the contents of the copies, not their names, so tests can compare them with the text
    // that was written.
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(base_ / "user")) {
      // rfind with position 0 can match only at the start, which makes this a prefix test.
      if (e.path().filename().string().rfind("noralune.cfg.broken-", 0) == 0) out.push_back(read(e.path()));
    }
    // Directory order is unspecified. Sorting by content makes the result comparable, and an
    // expected list has to be in the same order.
    std::sort(out.begin(), out.end());
    return out;
  }
  // A file that cannot be opened reads as an empty string; profile_exists() tells a missing
  // profile from an empty one.
  static std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void write_profile(const std::string& text) { base_.write("user/noralune.cfg", text); }
  std::string profile_text() {
    std::ifstream in(base_ / "user/noralune.cfg");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool profile_exists() { return fs::exists(base_ / "user/noralune.cfg"); }
  // A result as a stage hands it over, with chapter and stage counted from 0 and no date, since
  // record() adds that.
  Dictionary run(int chapter, int stage, int score) { return {{"chapter", chapter}, {"stage", stage}, {"score", score}, {"stars", 2}}; }

  eng::testing::TempDir base_{"prefs"};
  // Called with the path about to be written; it returns an errno value to make that write fail,
  // or 0 to let it through.
  eng::Files::WriteFault fault_;
  std::unique_ptr<eng::SceneTree> tree_;
};

TEST_F(PrefsTest, FirstStartTakesTheDeviceLanguageAndQaStaysEnglish) {
  Prefs& p = start({}, "tr_TR");
  EXPECT_EQ(p.language(), "tr");
  EXPECT_EQ(p.text("play"), "Oyna");
  EXPECT_EQ(p.text("back"), "Go back");  // English fallback; the hint table replaced the entry
  EXPECT_EQ(p.text("no_such_key"), "no_such_key");
  EXPECT_EQ(Prefs::instance(), &p);

  // The second start uses the same directory and the same Turkish locale, so the switch to English
  // comes from --qa alone.
  Prefs& q = start({"--qa"}, "tr_TR");
  EXPECT_TRUE(q.qa);
  EXPECT_EQ(q.language(), "en");
  q.set_setting("music", 0.2);
  q.record(run(0, 0, 10));
  // Neither the first start nor the QA session's setting and recorded run has created a file.
  EXPECT_FALSE(profile_exists());
}

TEST_F(PrefsTest, ReadingFallsBackKeyByKey) {
  // Good and bad values stand side by side, so one bad key that spoiled its neighbours would show
  // up below.
  write_profile(
      "[profile]\n\ncompleted={\"1-1\": 900}\n"
      "runs=[{\"chapter\": 0, \"stage\": 0, \"score\": 900, \"date\": 1.5}, {\"chapter\": 0, \"stage\": 1, \"score\": 3}, 7]\n"
      "learned_hints=[\"not a dictionary\"]\ncandy_bank=-4\n\n"
      "[settings]\n\nlanguage=\"xx\"\nmusic=1.7\nsound=-0.2\ntouch=false\nhints=false\n");
  Prefs& p = start({}, "pt_PT");
  // "xx" is no known language, so the choice falls to the device locale, and pt_PT maps to pt_BR.
  EXPECT_EQ(p.language(), "pt_BR");
  // Numbers outside 0 to 1 are clamped, not replaced by the default: 1.7 becomes 1.0 and -0.2
  // becomes 0.0.
  EXPECT_EQ(p.settings.get("music"), Variant(1.0));
  EXPECT_EQ(p.settings.get("sound"), Variant(0.0));
  EXPECT_EQ(p.settings.get("touch"), Variant(false));
  // The profile has no vibration key, so this is the default.
  EXPECT_EQ(p.settings.get("vibration"), Variant(true));
  EXPECT_EQ(p.settings.get("hints"), Variant(false));
  EXPECT_EQ(p.completed.get("1-1"), Variant(900));
  EXPECT_EQ(p.runs.size(), 1u);  // no date, not a dictionary: dropped
  EXPECT_TRUE(p.learned_hints.empty());
  EXPECT_EQ(p.candy_bank, 0);
  // Volume 0 mutes its bus; the others follow the decibel rule.
  auto& audio = tree_->service<eng::AudioServer>();
  EXPECT_TRUE(audio.is_bus_mute(audio.bus_index("Effects")));
  EXPECT_FALSE(audio.is_bus_mute(audio.bus_index("Music")));
  // Full volume, 1.0 after clamping, is 0 dB.
  EXPECT_NEAR(audio.bus_volume_db(audio.bus_index("Music")), 0.0f, 1e-4);
}

TEST_F(PrefsTest, HostileProfileValuesAreDroppedOneByOne) {
  const std::string huge(5000, 'x');
  const std::string good_run = R"({"chapter": 1, "stage": 0, "score": 700, "date": 2.5, "stars": 3, "seconds": 61.5})";
  // Each bad entry breaks one rule, so a check that is lost lets exactly its own entry through and
  // changes a count below. The key "2-1 " with a trailing space would also overwrite the 700 of
  // "2-1" if keys were trimmed.
  write_profile(
      "[profile]\n\n"
      R"(completed={"2-1": 700, "0-1": 5, "1-4": 5, "10-1": 5, "2-1 ": 5, "": 5, "x-y": 5, "2-2": -3, "2-3": 12.5, "3-1": "700", "3-2": 1e30})"
      "\nruns=[" + good_run + "," +
      R"({"chapter": 1, "stage": 0, "score": -5, "date": 1},)"
      R"({"chapter": 1, "stage": 0, "score": 12.5, "date": 1},)"
      R"({"chapter": 1, "stage": 0, "score": "900", "date": 1},)"
      R"({"chapter": 1, "stage": 0, "score": 9, "date": "yesterday"},)"
      R"({"chapter": 1, "stage": 0, "score": 9, "date": 1, "stars": "three"},)"
      R"({"chapter": 1, "stage": 0, "score": 9, "date": 1, "seconds": [1]},)"
      R"({"chapter": 0.5, "stage": 0, "score": 9, "date": 1},)"
      R"({"chapter": -1, "stage": 0, "score": 9, "date": 1},)"
      R"({"chapter": 20, "stage": 0, "score": 9, "date": 1},)"
      R"({"chapter": 1, "stage": 0, "score": 9, "date": 1, "player": ")" + huge + R"("},)"
      R"({"chapter": 1, "stage": 0, "score": 9, "date": 1, "nested": {"deep": [")" + huge + R"("]}}])"
      "\nlearned_hints={\"jump\": true, \"" + huge + "\": true, \"iris\": \"yes\"}\ncandy_bank=\"many\"\n\n"
      "[settings]\n\nlanguage=\"" + huge + "\"\nmusic=\"loud\"\nsound=0.25\n");
  Prefs& p = start({}, "de_DE");
  // Left are "2-1" and "3-2". Keys count from 1, so "0-1" names no stage, and neither do "1-4" and
  // "10-1"; negative, fractional and quoted scores are dropped.
  EXPECT_EQ(p.completed.size(), 2u);
  EXPECT_EQ(p.completed.get("2-1"), Variant(700));
  EXPECT_EQ(p.completed.get("3-2"), Variant(Prefs::MAX_COUNT)) << "a score beyond what the game shows is kept at the most";
  // A bad optional field such as stars or seconds costs the whole run, as does an overlong string,
  // even one nested inside.
  ASSERT_EQ(p.runs.size(), 1u) << "only the well-formed run stays";
  EXPECT_EQ(p.runs[0].as_dictionary().get("score"), Variant(700));
  // The overlong name goes, and so does "iris", whose value is a string and not a boolean.
  EXPECT_EQ(p.learned_hints.size(), 1u);
  EXPECT_TRUE(p.learned_hints.has("jump"));
  EXPECT_EQ(p.candy_bank, 0);
  EXPECT_EQ(p.language(), "de");  // an unknown language gives way to the device's
  EXPECT_EQ(p.settings.get("music"), Variant(0.65));
  EXPECT_EQ(p.settings.get("sound"), Variant(0.25));
  // The file is not overwritten by reading it; the next save writes only what survived.
  EXPECT_NE(profile_text().find(huge), std::string::npos);
  // Any recording saves the whole profile from memory, which is why the dropped values leave the
  // file here.
  p.record(run(1, 1, 40));
  EXPECT_EQ(profile_text().find(huge), std::string::npos);
}

TEST_F(PrefsTest, RecordingKeepsTheBestScoreAndTheNewestHundredRuns) {
  Prefs& p = start();
  p.record(run(1, 2, 500));
  p.record(run(1, 2, 200));
  p.record(run(0, 1, 0));
  // The keys of completed count from 1, so chapter 1, stage 2 becomes "2-3". The later 200 does
  // not lower the 500, and a score of 0 still marks its stage as completed.
  EXPECT_EQ(p.completed.get("2-3"), Variant(500));
  EXPECT_EQ(p.completed.get("1-2"), Variant(0));
  EXPECT_EQ(p.runs.size(), 3u);
  EXPECT_GT(p.runs[0].as_dictionary().get("date").to_real(), 1.7e9);
  // With the three runs above this reaches exactly 100, the most that a recording keeps, so
  // nothing is dropped yet.
  for (int i = 0; i < 97; ++i) p.record(run(0, 0, i));
  EXPECT_EQ(p.runs.size(), 100u);
  // The oldest run is at index 0 and new ones are added at the end.
  EXPECT_EQ(p.runs[0].as_dictionary().get("score"), Variant(500));
  p.record(run(0, 0, 1000));  // the 101st drops the oldest
  EXPECT_EQ(p.runs.size(), 100u);
  EXPECT_EQ(p.runs[0].as_dictionary().get("score"), Variant(200));

  // A file with more than a hundred runs keeps them all until the next recording.
  Array many;
  // The dates are needed here: a stored run without one would be dropped on reading and spoil the
  // count.
  for (int i = 0; i < 120; ++i) many.push_back(Dictionary{{"chapter", 0}, {"stage", 0}, {"score", i}, {"date", 1.0}});
  eng::ConfigFile cfg;
  cfg.set_value("profile", "runs", many);
  write_profile(cfg.to_text());
  Prefs& again = start();
  EXPECT_EQ(again.runs.size(), 120u);
  again.record(run(0, 0, 1));
  // The new run makes 121, and the oldest 21 go at once.
  EXPECT_EQ(again.runs.size(), 100u);
}

TEST_F(PrefsTest, TheFileIsWrittenWholeProfileFirst) {
  Prefs& p = start({}, "en_US");
  p.bank_candies(-5);
  EXPECT_EQ(p.candy_bank, 0);
  p.learn_hint("jump");
  p.set_setting("language", "xx");  // refused
  int changes = 0;
  // Connected after the calls above, so the count covers only the three settings that follow.
  p.changed.connect([&] { ++changes; });
  p.set_setting("music", 0.5);
  p.set_setting("music", 0.5);
  p.set_setting("volume", 1.0);  // not a setting
  // Setting the same music value twice counts twice, while the unknown key "volume" emits nothing.
  EXPECT_EQ(changes, 2);
  // The exact text fixes the order of sections and keys, and shows that the refused language and
  // the unknown setting never reached the file.
  EXPECT_EQ(profile_text(),
            "[profile]\n\ncompleted={}\nruns=[]\nlearned_hints={\"jump\": true}\ncandy_bank=0\n\n"
            "[settings]\n\nlanguage=\"en\"\nmusic=0.5\nsound=0.8\ntouch=true\nvibration=true\nhints=true\n");
  // With the file gone, any write at all would bring it back.
  fs::remove(base_ / "user/noralune.cfg");
  p.learn_hint("jump");  // already learned: nothing written
  EXPECT_FALSE(profile_exists());
}

TEST_F(PrefsTest, ABrokenProfileIsKeptAsideBeforeAnythingOverwritesIt) {
  write_profile("[settings]\n\nlanguage=\"tr\"\n\x01\x02 garbage line\ncandy_bank=\n");
  Prefs& p = start();
  EXPECT_EQ(p.language(), "tr");  // the good lines still count
  // This save replaces the profile with clean text, so from here on the garbage lines can survive
  // only in the copy.
  p.bank_candies(3);
  bool kept = false;
  for (const auto& e : fs::directory_iterator(base_ / "user")) {
    if (e.path().filename().string().rfind("noralune.cfg.broken-", 0) == 0) kept = true;
  }
  EXPECT_TRUE(kept);
}

TEST_F(PrefsTest, AProfileTooLargeToBeRealIsKeptAsideUnreadAndTheGameStartsWithDefaults) {
  // The filler alone is as long as the limit, so the header pushes the file past it. The valid
  // Turkish line shows whether the file was read: it would give "tr" and not "de".
  const std::string huge = "[settings]\n\nlanguage=\"tr\"\n" + std::string(Prefs::MAX_PROFILE_BYTES, ';') + "\n";
  write_profile(huge);
  Prefs* p = nullptr;
  std::string log = start_logged(&p);
  EXPECT_EQ(p->language(), "de");  // not read: the device language, as with no profile
  EXPECT_NE(log.find("too large to be a profile; it was not read and the game starts with defaults; a copy was kept as"), std::string::npos)
      << log;
  p->bank_candies(2);
  EXPECT_EQ(copies(), std::vector<std::string>{huge});
  EXPECT_NE(profile_text().find("candy_bank=2"), std::string::npos);
}

TEST_F(PrefsTest, OnlyTheNewestThreeDifferentCopiesOfBrokenProfilesAreKept) {
  std::vector<std::string> broken;
  // The number in each text makes them all different and lets their sorted order match the order
  // of writing.
  for (int i = 0; i < 5; ++i) broken.push_back("[settings]\nlanguage=\"tr\"\nbroken " + std::to_string(i) + "\n");
  for (const std::string& text : broken) {
    write_profile(text);
    start();
    // The same broken file met again at the next launch adds no copy.
    std::string log = start_logged();
    EXPECT_NE(log.find("a copy was kept as user://noralune.cfg.broken-"), std::string::npos) << log;
  }
  // Five broken profiles leave the newest three. A second copy from the repeated launch would show
  // up here as a duplicate.
  EXPECT_EQ(copies(), (std::vector<std::string>{broken[2], broken[3], broken[4]}));
}

TEST_F(PrefsTest, AnUnreadableProfileIsNeverReplacedBeforeItsCopyIsWritten) {
  const std::string broken = "[profile]\n\nruns=[{\"chapter\": 0, \"stage\": 0, \"score\": 7, \"date\": 1.0}]\n\x01 from a newer build\n";
  for (int error : {ENOSPC, EROFS}) {
    SCOPED_TRACE(error);
    write_profile(broken);
    bool disk_full = true;
    // Only the copies fail; the profile itself could be written, so if it stays unchanged, Prefs
    // held the save back. The flag is captured by reference, so clearing it later ends the fault
    // without a restart.
    fault_ = [&](const fs::path& target) { return disk_full && target.string().find(".broken-") != std::string::npos ? error : 0; };
    Prefs* p = nullptr;
    std::string log = start_logged(&p);
    EXPECT_EQ(log.find("a copy was kept"), std::string::npos) << log;
    EXPECT_NE(log.find("no copy could be kept"), std::string::npos) << log;
    EXPECT_NE(log.find(std::strerror(error)), std::string::npos) << log;
    testing::internal::CaptureStderr();
    // Both changes stay in memory although neither can be saved.
    p->record(run(0, 1, 50));
    p->set_setting("music", 0.3);
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("progress cannot be saved"), std::string::npos) << log;
    EXPECT_EQ(profile_text(), broken);  // its unreadable line is still there
    EXPECT_TRUE(copies().empty());

    // Once the disk has room, the copy comes first, then the save.
    disk_full = false;
    p->bank_candies(4);
    EXPECT_EQ(copies(), std::vector<std::string>{broken});
    EXPECT_NE(profile_text().find("candy_bank=4"), std::string::npos);
    // The run recorded while saving was blocked was not lost: this save carries it along with the
    // candies.
    EXPECT_NE(profile_text().find("\"score\": 50"), std::string::npos);
    // The copies are cleared so that the next error code starts with none; the profile is
    // rewritten at the top of the loop.
    for (const auto& e : fs::directory_iterator(base_ / "user")) {
      if (e.path().filename() != "noralune.cfg") fs::remove(e.path());
    }
  }
}

TEST_F(PrefsTest, TemporariesOfSavesCutOffAreRemovedAtStart) {
  // The child ends at once and is waited for, which releases its number, so the temporary below is
  // named after a process that no longer runs.
  const pid_t gone = ::fork();
  // _exit leaves without running exit handlers or flushing the stream buffers copied from the test
  // process.
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  write_profile("[settings]\n\nlanguage=\"tr\"\n");
  base_.write("user/noralune.cfg.tmp-" + std::to_string(gone), "[settings]\n\nlang");
  std::string log = start_logged();
  EXPECT_NE(log.find("removed noralune.cfg.tmp-" + std::to_string(gone)), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(base_ / ("user/noralune.cfg.tmp-" + std::to_string(gone))));
  EXPECT_TRUE(fs::exists(base_ / "user/noralune.cfg"));
}

TEST_F(PrefsTest, ValuesOfTheWrongTypeOrOutOfRangeAreLoggedAndKeptWithinRange) {
  // A later key of a dictionary replaces an earlier one.
  auto stored_run = [](const std::string& fault) { return "{\"chapter\": 0, \"stage\": 0, \"score\": 10, \"date\": 5.0, " + fault + "}"; };
  // Each stored run is valid except for the one key added at its end. The chapter 4294967296 is 2
  // to the power of 32, which would turn into the valid chapter 0 if it were cut to 32 bits before
  // the check.
  write_profile(
      "[profile]\n\n"
      "completed={\"1-1\": 1e300, \"2-1\": 40}\n"
      "runs=[" +
      stored_run("\"chapter\": 4294967296") + ", " + stored_run("\"score\": inf") + ", " +
      stored_run("\"score\": nan") + ", " + stored_run("\"score\": 1e308") + ", " +
      stored_run("\"date\": nan") + ", " + stored_run("\"stars\": 3") +
      "]\n"
      "candy_bank=1e300\n"
      "learned_hints=7\n\n"
      "[settings]\n\nlanguage=5\nmusic=\"loud\"\nsound=nan\ntouch=\"maybe\"\n");
  Prefs* p = nullptr;
  std::string log = start_logged(&p);
  // Only the sixth run is sound; its added key, stars, is in range.
  ASSERT_EQ(p->runs.size(), 1u);
  EXPECT_EQ(p->runs[0].as_dictionary().get("stars"), Variant(3));
  EXPECT_EQ(p->candy_bank, Prefs::MAX_COUNT);
  EXPECT_EQ(p->completed.get("1-1"), Variant(Prefs::MAX_COUNT));
  EXPECT_EQ(p->completed.get("2-1"), Variant(40));
  EXPECT_EQ(p->settings.get("music"), Variant(0.65));
  // NaN cannot be clamped to either end, so the default 0.8 takes its place.
  EXPECT_EQ(p->settings.get("sound"), Variant(0.8));
  EXPECT_EQ(p->language(), "de");
  // Runs are numbered from 1 in the log. A dropped run names the value at fault, and any other key
  // also names what was kept in its stead.
  for (const char* line : {"run 1: chapter=4294967296, stage=0 names no stage", "run 2: score=inf is out of range",
                           "run 3: score=nan is out of range", "run 4: score=1e+308 is out of range", "run 5: date=nan is out of range",
                           "candy_bank=1e+300 is of the wrong type or out of range; kept 999999999",
                           "completed 1-1=1e+300 is of the wrong type or out of range; kept 999999999",
                           "learned_hints=7 is of the wrong type or out of range; kept no learned hints",
                           "language=5 is of the wrong type or out of range; kept the device language de",
                           "music=\"loud\" is of the wrong type or out of range; kept 0.65",
                           "sound=nan is of the wrong type or out of range; kept 0.8",
                           "touch=\"maybe\" is of the wrong type or out of range; kept true"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
  // The wallet can add what the bank holds.
  int64_t sum = 0;
  EXPECT_FALSE(__builtin_add_overflow(p->candy_bank, Prefs::MAX_COUNT, &sum));
  // The bank is already full, so a plain addition would overflow here; the amount has to stop at
  // the cap instead.
  p->bank_candies(INT64_MAX);
  EXPECT_EQ(p->candy_bank, Prefs::MAX_COUNT);
}

}  // namespace
}  // namespace noralune
