/*
 * Checks how a content path becomes a key, a packaged path and an ordered list of places to read
 * from. The first two tests call static functions on literal strings; the rest build a real folder
 * tree in a temporary directory, with folders for the executable, the user and the package, and
 * read JSON through it. Which file served a read is told by a field inside it and by the line
 * printed to standard output. ContentPaths works on the fixture's Os object, so changes to
 * features and settings there affect later calls.
 */
#include "src/classic/content_paths.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/os/os.hpp"
#include "support/temp_dir.hpp"

namespace noralune {
namespace {

namespace fs = std::filesystem;

TEST(ContentPaths, KeysPackagedPathsAndExternalNames) {
  struct Case {
    const char* path;
    const char* key;
    const char* packaged;
  };
  // The first three rows are spellings of one file: the scheme and a leading data/ drop out of the
  // key, and the packaged path puts both back. Keys under assets/ and game_assets/ get the scheme
  // alone, without data/. The last four rows, an absolute path, a parent step, a drive letter and
  // a backslash, give an empty string from both functions.
  const Case cases[] = {
      {"res://data/stages/1-1_layout.json", "stages/1-1_layout.json", "res://data/stages/1-1_layout.json"},
      {"data/stages/1-1_layout.json", "stages/1-1_layout.json", "res://data/stages/1-1_layout.json"},
      {"stages/1-1_layout.json", "stages/1-1_layout.json", "res://data/stages/1-1_layout.json"},
      {"res://assets/art/candy.png", "assets/art/candy.png", "res://assets/art/candy.png"},
      {"game_assets/ch5_1/objects/sled.png", "game_assets/ch5_1/objects/sled.png", "res://game_assets/ch5_1/objects/sled.png"},
      {"assets/art/v1..2.png", "assets/art/v1..2.png", "res://assets/art/v1..2.png"},  // two dots inside a name are fine
      {"assets/./art//x.png", "assets/./art//x.png", "res://assets/./art//x.png"},
      {"/etc/passwd", "", ""},
      {"assets/../../x.png", "", ""},
      {"C:/x.png", "", ""},
      {"assets\\x.png", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ContentPaths::key(c.path), c.key) << c.path;
    EXPECT_EQ(ContentPaths::packaged(c.path), c.packaged) << c.path;
  }
  // A NUL byte would end the name early for the system ("evil.svg" opened for "evil.svg\0x.png").
  using namespace std::string_literals;
  // The s suffix keeps the full length of each literal. As plain C strings they would stop at the
  // NUL, and the first would arrive as the acceptable path assets/evil.svg.
  for (const std::string& nul : {"assets/evil.svg\0x.png"s, "res://data/stages/1-1_layout.json\0"s, "\0"s}) {
    EXPECT_EQ(ContentPaths::key(nul), "");
    EXPECT_EQ(ContentPaths::packaged(nul), "");
  }
  EXPECT_EQ(ContentPaths::external_name("game_assets/ch5_1/objects/sled.png"), "assets/game_assets/ch5_1/objects/sled.png");
  EXPECT_EQ(ContentPaths::external_name("stages/1-1_layout.json"), "stages/1-1_layout.json");
}

TEST(ContentPaths, ExecutableRootsFindTheFolderHoldingAnApplicationBundle) {
  using Roots = std::vector<std::string>;
  EXPECT_EQ(ContentPaths::executable_roots("/Games/Noralune.app/Contents/MacOS/noralune"),
            (Roots{"/Games/Noralune.app/Contents/MacOS", "/Games"}));
  EXPECT_EQ(ContentPaths::executable_roots("/opt/noralune/noralune"), Roots{"/opt/noralune"});
  EXPECT_EQ(ContentPaths::executable_roots("noralune"), Roots{""});
}

class ContentOverrideTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* d : {"exe", "user/stages", "content/data/stages"}) fs::create_directories(base_ / d);
    eng::OsConfig c;
    c.executable_path = (base_ / "exe" / "noralune").string();
    c.content_root = (base_ / "content").string();
    c.user_root = (base_ / "user").string();
    c.features = {"pc"};
    // The Os is built from the finished config, and ContentPaths is handed that Os by reference.
    // Members are destroyed in reverse order of declaration, so paths_ goes before os_, and the
    // temporary folder last.
    os_ = std::make_unique<eng::Os>(c);
    paths_ = std::make_unique<ContentPaths>(*os_);
  }
  void write(const std::string& rel, const std::string& text) { base_.write(rel, text); }
  // Returns what was printed during the one read and hands the parsed dictionary out through
  // `out`. Googletest allows one capture of standard output at a time, so each call has to end its
  // own before returning.
  std::string read_logged(const char* path, const ContentPaths::Validator& v = nullptr, eng::Dictionary* out = nullptr) {
    testing::internal::CaptureStdout();
    eng::Dictionary d = paths_->read_dictionary(path, v);
    if (out) *out = d;
    return testing::internal::GetCapturedStdout();
  }
  eng::testing::TempDir base_{"override"};
  std::unique_ptr<eng::Os> os_;
  std::unique_ptr<ContentPaths> paths_;
};

TEST_F(ContentOverrideTest, CandidatesRunFromTheExecutableToTheUserFolderToThePackage) {
  auto c = paths_->candidates("data/stages/1-1_layout.json");
  EXPECT_EQ(c, (std::vector<std::string>{(base_ / "exe/stages/1-1_layout.json").string(), "user://stages/1-1_layout.json",
                                         "res://data/stages/1-1_layout.json"}));
  // Both lists keep "pc", so it is the added feature that removes the two outer places and leaves
  // the packaged path.
  for (auto off : {std::vector<std::string>{"pc", "editor"}, std::vector<std::string>{"pc", "no_override"}}) {
    os_->set_features(off);
    EXPECT_EQ(paths_->candidates("stages/1-1_layout.json"), std::vector<std::string>{"res://data/stages/1-1_layout.json"});
  }
  os_->set_features({"pc"});
  os_->set_project_setting(ContentPaths::OVERRIDE_SETTING, false);
  EXPECT_FALSE(paths_->overrides_allowed());
  os_->set_project_setting(ContentPaths::OVERRIDE_SETTING, true);
  EXPECT_TRUE(paths_->overrides_allowed());
  EXPECT_TRUE(paths_->candidates("/abs/file.json").empty());
}

TEST_F(ContentOverrideTest, ReadingFallsBackFromABrokenOverrideAndLogsEachNewSource) {
  write("content/data/stages/1-1_layout.json", R"({"stage_id": "1-1", "from": "package"})");
  eng::Dictionary got;
  std::string log = read_logged("stages/1-1_layout.json", nullptr, &got);
  EXPECT_EQ(got.get("from"), eng::Variant("package"));
  EXPECT_EQ(log, "[CONTENT] stages/1-1_layout.json -> res://data/stages/1-1_layout.json\n");
  EXPECT_EQ(read_logged("stages/1-1_layout.json"), "");  // same source: no second line

  // A broken file beside the executable is refused; the user folder's good file is not consulted.
  write("exe/stages/1-1_layout.json", "{ not json");
  write("user/stages/1-1_layout.json", R"({"from": "user"})");
  // A different spelling of the same file, which reaches the same override through its key. The
  // log is searched in pieces because the reason for the refusal stands between them and is not
  // pinned here.
  log = read_logged("res://data/stages/1-1_layout.json", nullptr, &got);
  EXPECT_EQ(got.get("from"), eng::Variant("package"));
  EXPECT_NE(log.find("[CONTENT] Rejected " + (base_ / "exe/stages/1-1_layout.json").string() + ": "), std::string::npos) << log;
  EXPECT_NE(log.find("; falling back to packaged content"), std::string::npos);

  fs::remove(base_ / "exe/stages/1-1_layout.json");
  log = read_logged("stages/1-1_layout.json", nullptr, &got);
  EXPECT_EQ(got.get("from"), eng::Variant("user"));
  EXPECT_EQ(log, "[CONTENT] stages/1-1_layout.json -> user://stages/1-1_layout.json\n");
  EXPECT_EQ(paths_->source("data/stages/1-1_layout.json"), "user://stages/1-1_layout.json");
}

TEST_F(ContentOverrideTest, ValidatorAndEmptyObjectsRefuseAFile) {
  write("user/stages/2-1_layout.json", R"({"stage_id": "2-2"})");
  write("content/data/stages/2-1_layout.json", R"({"stage_id": "2-1"})");
  // A validator hands back the dictionary to accept it and an empty one to refuse it. Here the
  // user's file says 2-2 and is refused, then the packaged 2-1 passes.
  auto same_stage = [](const eng::Dictionary& d) { return d.get("stage_id") == eng::Variant("2-1") ? d : eng::Dictionary(); };
  eng::Dictionary got;
  std::string log = read_logged("stages/2-1_layout.json", same_stage, &got);
  EXPECT_EQ(got.get("stage_id"), eng::Variant("2-1"));
  EXPECT_NE(log.find("user://stages/2-1_layout.json: unsupported format_version or invalid layout structure"), std::string::npos) << log;

  // Valid JSON, but an empty object is treated as a refusal even without a validator, and no
  // further place is left to fall back to.
  write("content/data/empty.json", "{}");
  log = read_logged("data/empty.json", nullptr, &got);
  EXPECT_TRUE(got.empty());
  EXPECT_NE(log.find("Rejected res://data/empty.json"), std::string::npos);
  EXPECT_EQ(paths_->source("data/never_read.json"), "res://data/never_read.json");
}

TEST_F(ContentOverrideTest, LinksLeadingOutOfAnOverrideFolderAreRefused) {
  write("content/data/stages/1-1_layout.json", R"({"from": "package"})");
  write("outside/secret.json", R"({"from": "outside"})");
  write("user/mine/inside.json", R"({"from": "inside"})");
  fs::create_directories(base_ / "exe/stages");
  fs::create_symlink(base_ / "outside/secret.json", base_ / "exe/stages/1-1_layout.json");
  // A relative link target counts from the folder of the link, so this one resolves to
  // user/mine/inside.json, still below the user folder.
  fs::create_symlink("../mine/inside.json", base_ / "user/stages/1-1_layout.json");
  eng::Dictionary got;
  std::string log = read_logged("stages/1-1_layout.json", nullptr, &got);
  EXPECT_EQ(got.get("from"), eng::Variant("package"));  // as for any outside file that cannot be used
  EXPECT_NE(log.find("[CONTENT] Rejected " + (base_ / "exe/stages/1-1_layout.json").string() + ": its real path leaves"), std::string::npos)
      << log;
  fs::remove(base_ / "exe/stages/1-1_layout.json");
  read_logged("stages/1-1_layout.json", nullptr, &got);
  EXPECT_EQ(got.get("from"), eng::Variant("inside"));  // a link that stays inside its folder serves

  // A linked folder inside the user data folder that leads elsewhere is refused too.
  fs::remove_all(base_ / "user/stages");
  fs::create_directories(base_ / "outside/stages");
  write("outside/stages/1-1_layout.json", R"({"from": "outside"})");
  // The old user/stages had to be removed first, since create_symlink fails when the name is
  // taken. This time the file itself is ordinary and the folder above it is the link, so the check
  // has to cover the whole real path.
  fs::create_symlink(base_ / "outside/stages", base_ / "user/stages");
  log = read_logged("stages/1-1_layout.json", nullptr, &got);
  EXPECT_EQ(got.get("from"), eng::Variant("package"));
  EXPECT_NE(log.find("Rejected user://stages/1-1_layout.json: its real path leaves the user data folder"), std::string::npos) << log;
  EXPECT_EQ(paths_->resolve("stages/1-1_layout.json"), "res://data/stages/1-1_layout.json");
  // The visible name has 22 characters; 24 takes in the NUL and the x. Cut at the NUL it would
  // name the packaged file, so the empty result shows that the full string is judged.
  EXPECT_TRUE(paths_->read_dictionary(std::string("stages/1-1_layout.json\0x", 24)).empty());
}

TEST_F(ContentOverrideTest, LiteralPathsAreReadAsTheyStand) {
  write("user/mine.json", R"({"a": 1})");
  eng::Dictionary got;
  std::string log = read_logged("user://mine.json", nullptr, &got);
  EXPECT_EQ(got.get("a"), eng::Variant(1));
  EXPECT_EQ(log, "[CONTENT]  -> user://mine.json\n");
  EXPECT_TRUE(paths_->read_dictionary((base_ / "missing.json").string()).empty());
}

}  // namespace
}  // namespace noralune
