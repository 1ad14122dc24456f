// The layout stage runtime run by itself through the real executable ("--stage=ID"), headless,
// with its user data folder in a temporary folder where a test puts its layout documents (they
// reach the runtime through the content override).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.hpp"

namespace {

struct Outcome {
  int code = -1;
  std::string output;  // standard output and error together
};

class RuntimeBinary {
 public:
  explicit RuntimeBinary(const std::string& tag) : dir(tag) {}

  // Puts a document into the user data folder as the stage file of `stage_id`.
  void override_stage(const std::string& stage_id, const std::string& fixture) const {
    const char* fixtures = std::getenv("NORALUNE_TEST_FIXTURES");
    std::ifstream in(std::filesystem::path(fixtures ? fixtures : "tests/fixtures") / "layouts" / (fixture + "_layout.json"));
    std::stringstream text;
    text << in.rdbuf();
    dir.write("noralune/stages/" + stage_id + "_layout.json", text.str());
  }

  Outcome run(const std::string& args) const {
    Outcome r;
    const char* exe = std::getenv("NORALUNE_EXE");
    if (!exe) return r;
    const std::string log = (dir / "out.log").string();
    const std::string command = "XDG_DATA_HOME='" + dir.path().string() + "' '" + exe + "' " + args + " >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    r.output = text.str();
    return r;
  }

  eng::testing::TempDir dir;
};

TEST(StageRuntimeBinary, AnInvalidStageIdEndsWithCodeOne) {
  RuntimeBinary b("rt-bin-invalid");
  const Outcome r = b.run("--headless --fixed-fps=60 --frames=30 '--stage=bad!'");
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("Invalid stage id"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("STAGE_RUNTIME_READY"), std::string::npos) << r.output;
}

TEST(StageRuntimeBinary, AMissingOrMismatchedDocumentEndsWithCodeOne) {
  RuntimeBinary b("rt-bin-missing");
  // A document under another stage's file name is not that stage's.
  b.override_stage("fx-other", "fx-small");
  for (const char* id : {"zz-9", "fx-other"}) {
    const Outcome r = b.run(std::string("--headless --fixed-fps=60 --frames=30 --stage=") + id);
    EXPECT_EQ(r.code, 1) << id << r.output;
    EXPECT_NE(r.output.find(std::string("Missing or unsupported stage: ") + id), std::string::npos) << r.output;
  }
}

TEST(StageRuntimeBinary, AFixtureStageLogsItsRecordCount) {
  RuntimeBinary b("rt-bin-ready");
  b.override_stage("fx-small", "fx-small");
  const Outcome r = b.run("--headless --fixed-fps=60 --frames=5 --stage=fx-small");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("STAGE_RUNTIME_READY 13 records; no historical placement builder\n"), std::string::npos) << r.output;
  // The warps of "--region=" come after the ready line's start-up warp; a word is ignored.
  const Outcome warped = b.run("--headless --fixed-fps=60 --frames=5 --stage=fx-small --region=north --region=4");
  EXPECT_EQ(warped.code, 0) << warped.output;
  EXPECT_NE(warped.output.find("ignoring --region=north"), std::string::npos) << warped.output;
}

}  // namespace
