#include "engine/io/files.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_dir.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(base_ / "content/data");
    files_ = Files(base_ / "content", base_ / "user");
  }
  testing::TempDir base_{"files"};
  Files files_;
};

TEST_F(FilesTest, RootedPathsStayInsideTheirRoots) {
  struct Case {
    const char* path;
    bool allowed;
  };
  const Case cases[] = {
      {"res://data/stages/4-2_layout.json", true},
      {"res://data/../data/x", true},
      {"res://", true},
      {"res://../secret", false},
      {"res://data/../../secret", false},
      {"user://../../etc/passwd", false},
      {"res:///etc/passwd", false},
      {"/tmp/outside/override.png", true},  // plain paths are outside files on purpose
  };
  for (const Case& c : cases) EXPECT_EQ(files_.globalize(c.path).has_value(), c.allowed) << c.path;
  EXPECT_EQ(*files_.globalize("user://noralune.cfg"), base_ / "user" / "noralune.cfg");
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndCreatesFolders) {
  ASSERT_TRUE(files_.write_file_atomic("user://a/b/profile.cfg", "first").ok());
  ASSERT_TRUE(files_.write_file_atomic("user://a/b/profile.cfg", "second").ok());
  EXPECT_EQ(*files_.read_file("user://a/b/profile.cfg"), "second");
  EXPECT_TRUE(files_.file_exists("user://a/b/profile.cfg"));
  EXPECT_TRUE(files_.dir_exists("user://a"));
  EXPECT_EQ(files_.list_dir("user://a/b"), std::vector<std::string>{"profile.cfg"});  // no temporary left
}

TEST_F(FilesTest, FailuresAreReportedNotHidden) {
  EXPECT_FALSE(files_.read_file("res://missing.json").ok());
  EXPECT_FALSE(files_.read_file("res://data").ok());  // a folder
  ASSERT_TRUE(files_.write_file_atomic("user://big.bin", std::string(100, 'x')).ok());
  EXPECT_FALSE(files_.read_file("user://big.bin", 10).ok());
  EXPECT_FALSE(files_.write_file_atomic("user://../escape.txt", "x").ok());
  // A file where a folder should be: the write fails (also for root) and the file is untouched.
  EXPECT_FALSE(files_.write_file_atomic("user://big.bin/profile.cfg", "x").ok());
  EXPECT_EQ(files_.read_file("user://big.bin")->size(), 100u);
}

}  // namespace
}  // namespace eng
