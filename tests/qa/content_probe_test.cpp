// The content probe and the layout-enemy fixture, run in a scene tree whose content tree is the
// repository's with one packaged stage document of our own, and whose executable folder can hold
// an override of it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/io/json.hpp"
#include "engine/os/os.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/player.hpp"
#include "src/game_scenes.hpp"
#include "src/qa/content_probe.hpp"
#include "src/qa/stage42_enemy_fixture.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "runtime/runtime_fixture.hpp"
#include "support/folder_os.hpp"
#include "support/temp_dir.hpp"

namespace noralune {
namespace {

namespace fs = std::filesystem;
using eng::Dictionary;
using runtime_test::fixture;

// The probe names its source as a string, and the tests compare it exactly. Under ProbeWorld this
// path resolves to content/data/stages inside the temporary folder.
constexpr const char* PACKAGED = "res://data/stages/fx-small_layout.json";

// A content tree that is the repository's, except that data/stages holds the fixture street and
// the classic fixture as packaged documents.
class ProbeWorld {
 public:
  // Builds the whole content tree on disk before any scene exists, then fills the config that
  // run() hands to the tree. Nothing is loaded here, so a test can still add files, such as the
  // override, between construction and run().
  explicit ProbeWorld(const std::string& tag, std::vector<std::string> args) : dir(tag) {
    const fs::path repo = runtime_test::content();
    // The parent folders have to exist before the links are made, since creating a symlink does
    // not create the folders above it.
    fs::create_directories(dir / "content/data");
    for (const fs::directory_entry& e : fs::directory_iterator(repo)) {
      if (e.path().filename() != "data") fs::create_directory_symlink(e.path(), dir / ("content/" + e.path().filename().string()));
    }
    // Entries are linked one by one, so the test's own documents never land in the repository.
    fs::create_directories(dir / "content/data/stages");
    // The data folder is opened up one level deeper, and stages is left out so that it can be a
    // real folder here. Were it a link, the fixtures written below would go through it.
    for (const fs::directory_entry& e : fs::directory_iterator(repo / "data")) {
      if (e.path().filename() != "stages") fs::create_symlink(e.path(), dir / ("content/data/" + e.path().filename().string()));
    }
    // The check comes first because a directory_iterator on a missing folder throws. Without
    // packaged stages the two fixtures are the only documents.
    if (fs::is_directory(repo / "data/stages")) {
      for (const fs::directory_entry& e : fs::directory_iterator(repo / "data/stages")) {
        fs::create_symlink(e.path(), dir / ("content/data/stages/" + e.path().filename().string()));
      }
    }
    for (const char* name : {"fx-small", "1-2"}) {
      const std::string file = std::string("content/data/stages/") + name + "_layout.json";
      // Writing to a path that is a symlink would follow it and overwrite the linked document.
      // Removing a path that is not there only returns false, so the same step serves names with
      // and without a packaged document.
      fs::remove(dir / file);  // a link to a packaged document of that name, not the document itself
      dir.write(file, eng::to_json(fixture(name)));
    }
    // The config is only stored here and becomes an Os in run(). The two probe switches are
    // appended to each argument list, so a test passes just what is particular to its case.
    config = eng::testing::folder_os(dir.path());
    config.args = std::move(args);
    config.args.push_back("--qa");
    config.args.push_back("--content-probe");
  }
  // The document beside the executable, with a title and a start of its own.
  void override_beside_executable() const {
    // Title and start both differ from the packaged street, so the report tells which document was
    // read: "Override street" at x 90 against "Fixture street" at x 60.
    Dictionary doc = fixture("fx-small");
    doc.set("title", "Override street");
    doc.get("player_start").as_array()[0].as_dictionary().set("x", 90);
    dir.write("exe/stages/fx-small_layout.json", eng::to_json(doc));
  }
  // Runs the probe to its end; the report line's object, or empty.
  Dictionary run() {
    // The Os service, the scene names and the singletons are all in place before the probe becomes
    // the current scene.
    tree.set_service(std::make_shared<eng::Os>(config));
    register_game_scenes(tree.scenes());
    install_singletons(tree);
    // Capturing starts before the scene is set, so lines printed while the probe enters the tree
    // are kept as well.
    testing::internal::CaptureStdout();
    tree.set_current_scene(std::make_unique<ContentProbe>());
    // The limit of 20 frames ends a run whose probe never asks to quit, so a test fails on its
    // checks and does not hang.
    for (int i = 0; i < 20 && !tree.quit_requested(); ++i) tree.step_frame();
    output = testing::internal::GetCapturedStdout();
    const size_t at = output.find(ContentProbe::REPORT_PREFIX);
    if (at == std::string::npos) return {};
    // The object runs from the end of the prefix to the end of that line. If the line has no
    // newline, find gives npos, and substr cuts the oversized count down to the rest of the text.
    const size_t start = at + std::string(ContentProbe::REPORT_PREFIX).size();
    auto parsed = eng::parse_json(output.substr(start, output.find('\n', start) - start));
    // Text that does not parse, or parses to something other than an object, also comes back as an
    // empty dictionary, so callers see one kind of missing report.
    return parsed && parsed->is_dictionary() ? parsed->as_dictionary() : Dictionary();
  }

  // Members are destroyed in reverse order, so the tree goes before the folder its files came
  // from. output keeps the whole captured text for failure messages and for checks beyond the
  // report.
  eng::testing::TempDir dir;
  eng::OsConfig config;
  eng::SceneTree tree;
  std::string output;
};

TEST(ContentProbe, ReportsWhereTheStageCameFromAndWhereSheStarts) {
  struct Case {
    const char* name;
    bool override_file;
    bool disable_override;
    const char* title;
    double spawn_x;
    bool overrides_allowed;
  };
  // The third case differs from the second only in the disable switch. The override file is still
  // in place, and the report has to return to the packaged title, the start at x 60 and
  // overrides_allowed false.
  for (const Case& c : {Case{"packaged", false, false, "Fixture street", 60, true},
                        Case{"override", true, false, "Override street", 90, true},
                        Case{"override-disabled", true, true, "Fixture street", 60, false}}) {
    std::vector<std::string> args{"--stage=9-9", "--stage=fx-small"};  // the last one counts
    if (c.disable_override) args.emplace_back("--probe-disable-override");
    ProbeWorld w(std::string("probe-") + c.name, args);
    if (c.override_file) w.override_beside_executable();
    const Dictionary report = w.run();
    EXPECT_TRUE(w.tree.quit_requested()) << c.name;
    EXPECT_EQ(w.tree.exit_code(), 0) << c.name << w.output;
    EXPECT_EQ(report.get("stage").to_string(), "fx-small") << c.name;
    EXPECT_EQ(report.get("title").to_string(), c.title) << c.name;
    const std::string source = report.get("source").to_string();
    if (c.override_file && !c.disable_override) {
      EXPECT_EQ(source, (w.dir / "exe/stages/fx-small_layout.json").string()) << c.name;
    } else {
      EXPECT_EQ(source, PACKAGED) << c.name;
    }
    EXPECT_EQ(report.get("overrides_allowed").to_bool(), c.overrides_allowed) << c.name;
    const eng::Array spawn = report.get("spawn").as_array();
    // The size is asserted, not just expected, because the next two checks index the array.
    ASSERT_EQ(spawn.size(), 2u) << c.name;
    EXPECT_DOUBLE_EQ(spawn[0].to_real(), c.spawn_x) << c.name;
    EXPECT_DOUBLE_EQ(spawn[1].to_real(), 224.0) << c.name;
    EXPECT_EQ(report.get("candy_source").to_string(), "res://assets/art/candy.png") << c.name;
    EXPECT_EQ(report.get("candy_size").as_array().size(), 2u) << c.name;
    EXPECT_FALSE(report.get("editor").to_bool()) << c.name;
  }
}

TEST(ContentProbe, TheDefaultStageIsTheClassicStageOneTwo) {
  // No --stage option is passed. ProbeWorld stores the classic fixture as 1-2, so the title
  // "Classic fixture" shows that the document was read and that the id was not merely echoed.
  ProbeWorld w("probe-classic", {});
  const Dictionary report = w.run();
  EXPECT_EQ(w.tree.exit_code(), 0) << w.output;
  EXPECT_EQ(report.get("stage").to_string(), "1-2");
  EXPECT_EQ(report.get("title").to_string(), "Classic fixture");
  EXPECT_EQ(report.get("source").to_string(), "res://data/stages/1-2_layout.json");
  EXPECT_NEAR(report.get("spawn").as_array()[0].to_real(), 60.0, 0.5) << w.output;
}

// Every stage of the catalogue whose document is packaged is probed from its first start; a stage
// without one (a code-built classic stage, or a layout stage still being built) ends with code 2.
TEST(ContentProbe, EveryStageOfTheCatalogue) {
  int documents = 0;
  // Both loops stop at the first chapter or stage the catalogue does not have, so the walk relies
  // on numbering without gaps.
  for (int chapter = 0; Levels::world_exists(chapter); ++chapter) {
    for (int stage = 0; Levels::available(chapter, stage); ++stage) {
      // The catalogue counts from 0 and the ids from 1: chapter 0 with stage 2 gives "1-3".
      const std::string id = std::to_string(chapter + 1) + "-" + std::to_string(stage + 1);
      if (id == "1-2") continue;  // the probe world packages its own fixture under 1-2
      // Looked up in the repository's own content, not in the probe world. The world links to the
      // same file, so both sides agree on whether the stage has a document.
      const fs::path packaged = runtime_test::content() / ("data/stages/" + id + "_layout.json");
      ProbeWorld w("probe-all-" + id, {"--stage=" + id});
      const Dictionary report = w.run();
      if (!fs::exists(packaged)) {
        EXPECT_EQ(w.tree.exit_code(), ContentProbe::EXIT_REFUSED) << id;
        continue;
      }
      ++documents;
      EXPECT_EQ(w.tree.exit_code(), 0) << id << w.output;
      // The expected start is read from the document itself, first entry of player_start, so
      // moving a start in a stage needs no change here. The probe may differ from it by up to half
      // a unit.
      const Dictionary first = runtime_test::fixture_file(packaged).get("player_start").as_array()[0].as_dictionary();
      const eng::Array spawn = report.get("spawn").as_array();
      ASSERT_EQ(spawn.size(), 2u) << id;
      EXPECT_NEAR(spawn[0].to_real(), first.get("x").to_real(), 0.5) << id;
      EXPECT_NEAR(spawn[1].to_real(), first.get("y").to_real(), 0.5) << id;
    }
  }
  // The count goes into the test result as a property and is not asserted, so adding or removing
  // packaged documents does not break the test.
  RecordProperty("documents", documents);
}

TEST(ContentProbe, AStageItCannotProbeEndsWithCodeTwoAndNoReport) {
  // An id without a document, an id that climbs out of the stages folder, and an empty id.
  for (const char* id : {"zz-9", "../fx-small", ""}) {
    // The folder tag uses the id's length, since an id with a slash cannot be part of one folder
    // name. The lengths 4, 11 and 0 keep the three tags apart.
    ProbeWorld w(std::string("probe-refused-") + std::to_string(std::string(id).size()), {std::string("--stage=") + id});
    const Dictionary report = w.run();
    EXPECT_TRUE(report.empty()) << id;
    EXPECT_EQ(w.tree.exit_code(), ContentProbe::EXIT_REFUSED) << id << w.output;
    // Checked apart from the empty report, because run() also returns an empty dictionary when a
    // report line is there but cannot be parsed.
    EXPECT_EQ(w.output.find(ContentProbe::REPORT_PREFIX), std::string::npos) << id;
  }
}

TEST(ContentProbe, ACaptureThatCannotBeSavedIsAFailure) {
  // The stage itself is good, so the only thing that can go wrong is the save. Its own exit code
  // sets this apart from a refused stage, which prints no report.
  ProbeWorld w("probe-capture", {"--stage=fx-small", "--capture=/nonexistent-folder/probe.png"});
  const Dictionary report = w.run();
  EXPECT_FALSE(report.empty()) << "the report comes before the capture";
  EXPECT_EQ(w.tree.exit_code(), ContentProbe::EXIT_CAPTURE_FAILED) << w.output;
}

// The real executable, headless, with the fixture street in its user data folder.
TEST(ContentProbe, TheExecutableCapturesHeadlessAndForgetsTheOverrideSwitchAfterTheRun) {
  const char* exe = std::getenv("NORALUNE_EXE");
  if (!exe) GTEST_SKIP() << "NORALUNE_EXE is not set";
  eng::testing::TempDir dir("probe-binary");
  // XDG_DATA_HOME points at the temporary folder below, which makes noralune/stages inside it the
  // stage folder in the program's user data. The player's real data folder stays out of the run.
  dir.write("noralune/stages/fx-small_layout.json", eng::to_json(fixture("fx-small")));
  auto run = [&](const std::string& args) {
    const std::string log = (dir / "out.log").string();
    // The paths stand in single quotes for the shell, while args is left unquoted so that it can
    // hold several options. Both output streams end up in the log.
    const std::string command = "XDG_DATA_HOME='" + dir.path().string() + "' '" + exe +
                                "' --headless --fixed-fps=60 --content-probe --qa --stage=fx-small " + args + " >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    // std::system returns a wait status, not the exit code. A child ended by a signal gives -1,
    // which WEXITSTATUS cannot yield, so it is not mistaken for an ordinary exit.
    return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str());
  };
  // The order of the two runs matters. They share one user data folder, so the second, without the
  // switch, would be refused as well if the first had stored it there.
  const auto [disabled_code, disabled] = run("--probe-disable-override");
  EXPECT_EQ(disabled_code, ContentProbe::EXIT_REFUSED) << "only the packaged stage counts, and it has none\n" << disabled;
  const std::string png = (dir / "probe.png").string();
  const auto [code, out] = run("--capture=" + png);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("\"overrides_allowed\":true"), std::string::npos) << out;
  EXPECT_TRUE(fs::exists(png)) << out;
  EXPECT_GT(fs::file_size(png), 1000u);
}

// Only the first design counts; "second.png" must not appear. The design gives no position and no
// collision_top, so the 280, 224 and -1 checked below come from the fixture. Keys the design
// lacks, such as enemy_ai, stay absent from the record.
TEST(Stage42EnemyFixture, TheFirstDesignBecomesTheExtraEnemy) {
  const auto record = Stage42EnemyFixture::enemy_record(eng::parse_json(R"([
    {"path": "game_assets/enemies/city/jelly_cube_0.png", "enemy_kind": "jelly_cube",
     "frames": ["game_assets/enemies/city/jelly_cube_1.png"], "behavior": {"mode": "walk"}, "scale": [0.5, 0.5]},
    {"path": "second.png"}])")
                                                               .value());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->get("id").to_string(), Stage42EnemyFixture::ENEMY_ID);
  EXPECT_EQ(record->get("art").to_string(), "game_assets/enemies/city/jelly_cube_0.png");
  EXPECT_EQ(record->get("enemy_kind").to_string(), "jelly_cube");
  EXPECT_FALSE(record->has("enemy_ai"));
  EXPECT_FALSE(record->has("city_profile"));
  EXPECT_EQ(record->get("x").to_real(), 280.0);
  EXPECT_EQ(record->get("y").to_real(), 224.0);
  EXPECT_EQ(record->get("collision_top").to_int(), -1);
  // Four inputs that give no record: an empty list, an object in place of the list, a first entry
  // that is not an object, and a design without a path.
  for (const char* bad : {"[]", "{}", "[1]", "[{\"enemy_kind\": \"x\"}]"}) {
    EXPECT_FALSE(Stage42EnemyFixture::enemy_record(eng::parse_json(bad).value())) << bad;
  }
}

TEST(Stage42EnemyFixture, ItsEnemyIsCaughtOnceForSixtyPoints) {
  runtime_test::RuntimeWorld w("qa-enemy-fixture");
  auto fixture_stage = std::make_unique<Stage42EnemyFixture>();
  Dictionary doc = fixture("fx-small");
  doc.set("enemies", eng::Array());  // the fixture's enemy alone
  w.dir.write("docs/fx-small.json", eng::to_json(doc));
  // The id and the path are set before the scene enters the tree, because the stage is already
  // initialised when set_current_scene returns.
  fixture_stage->stage_id = "fx-small";
  fixture_stage->layout_path = (w.dir / "docs/fx-small.json").string();
  // The tree takes ownership, so rt is a borrowed pointer that is good as long as this scene stays
  // current.
  auto* rt = static_cast<Stage42EnemyFixture*>(w.tree.set_current_scene(std::move(fixture_stage)));
  ASSERT_TRUE(rt->initialized);
  ASSERT_EQ(rt->enemies.size(), 1u);
  auto* enemy = static_cast<StageEnemy*>(rt->enemies[0].get());
  EXPECT_EQ(enemy->spec.get("id").to_string(), Stage42EnemyFixture::ENEMY_ID);
  // The record's y is 224, but the enemy's home lies 14 units higher, at 210. The positions set by
  // hand below use that height.
  EXPECT_EQ(enemy->home, (Vec2{280, 210}));
  Player& hero = *rt->player.get();
  // Her physics is switched off and she cannot be hurt, so she stays where she is put: at x 260
  // with facing 1, the enemy 20 units ahead at 280.
  hero.set_physics_process(false);
  hero.invincible = 1.0e6;
  hero.position = {260, 224};
  hero.facing = 1;
  enemy->position = {280, 210};
  ASSERT_EQ(rt->capture_target(), enemy);
  const int before = rt->score;
  ASSERT_TRUE(rt->capture());
  EXPECT_TRUE(enemy->caught);
  EXPECT_EQ(rt->score - before, StageRuntime::CAPTURE_POINTS);
  // Thrown and caught again, it scores nothing more.
  rt->held_enemy = {};
  // Clearing caught makes the enemy look free again, yet the score must not rise. The rule of
  // paying once therefore cannot rest on this flag alone.
  enemy->caught = false;
  enemy->position = {280, 210};
  rt->capture();
  EXPECT_EQ(rt->score - before, StageRuntime::CAPTURE_POINTS);
}

}  // namespace
}  // namespace noralune
