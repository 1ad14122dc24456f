/*
 * Runs the file layer against a fresh temporary folder that holds a content root and a user root.
 * Tests write through the public calls and then read, list or measure through the same object, so
 * a failed step is judged by what is left on disk as well as by the returned status. The last two
 * tests cover writes that go wrong: one injects an errno, the other plants temporaries named after
 * process ids.
 */
#include "engine/io/files.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
  // Declared after base_, so it is destroyed before the folder its roots point into.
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
  // The system would read a NUL byte as the end of the path.
  for (std::string_view nul : {std::string_view("res://a.svg\0x.png", 17), std::string_view("/tmp/a\0", 7)}) {
    // The explicit lengths 17 and 7 keep the NUL inside the view; a view made from the bare
    // literal would stop before it.
    EXPECT_FALSE(files_.globalize(nul).has_value());
  }
  EXPECT_EQ(*files_.globalize("user://noralune.cfg"), base_ / "user" / "noralune.cfg");
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndCreatesFolders) {
  ASSERT_TRUE(files_.write_file_atomic("user://a/b/profile.cfg", "first").ok());
  // The first write has to create a and b, the second has to replace an existing file.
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
  // 100 bytes against a limit of 10: an oversized file is an error, not a shortened result.
  EXPECT_FALSE(files_.read_file("user://big.bin", 10).ok());
  EXPECT_FALSE(files_.write_file_atomic("user://../escape.txt", "x").ok());
  // A file where a folder should be: the write fails (also for root) and the file is untouched.
  EXPECT_FALSE(files_.write_file_atomic("user://big.bin/profile.cfg", "x").ok());
  EXPECT_EQ(files_.read_file("user://big.bin")->size(), 100u);
}

TEST_F(FilesTest, AFailingDiskFailsTheWriteAndLeavesTheOldFileWhole) {
  ASSERT_TRUE(files_.write_file_atomic("user://profile.cfg", "first").ok());
  Files copy = files_;  // copies share the fault, as the game's copies of its Files do
  // The fault returns an errno to fail with, or 0 to let the operation through. It is handed the
  // final name, not that of a temporary.
  copy.set_write_fault([](const fs::path& target) { return target.filename() == "profile.cfg" ? ENOSPC : 0; });
  Status failed = files_.write_file_atomic("user://profile.cfg", "second");
  ASSERT_FALSE(failed.ok());
  EXPECT_NE(failed.error().find(std::strerror(ENOSPC)), std::string::npos) << failed.error();
  EXPECT_FALSE(files_.rename_file("user://other.cfg", "user://profile.cfg").ok());
  EXPECT_EQ(*files_.read_file("user://profile.cfg"), "first");
  EXPECT_EQ(files_.list_dir("user://"), std::vector<std::string>{"profile.cfg"});
  // "first" has five bytes and "second" six, so the size also tells which content survived.
  EXPECT_EQ(files_.file_size("user://profile.cfg"), 5u);
  EXPECT_FALSE(files_.file_size("user://missing.cfg").has_value());
  // Clearing the fault through the copy frees files_ as well.
  copy.set_write_fault(nullptr);
  EXPECT_TRUE(files_.write_file_atomic("user://profile.cfg", "second").ok());
}

TEST_F(FilesTest, TemporariesLeftByInterruptedWritesAreRemovedWhenTheirWriterIsGone) {
  // A child that exits at once and is reaped yields a pid that was real but no longer runs.
  // Without the waitpid it would linger as a zombie and still count as an existing process.
  const pid_t gone = ::fork();
  // _exit skips the exit handlers and stream flushing that the child inherited from the test
  // runner.
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone);
  const std::string alive = "1";  // the first process of the system never ends
  // Only names that begin with the given file's name and end in the pid of a dead process may go.
  // The others differ in one point each: a live pid, a suffix that is no number, another file's
  // name.
  for (const std::string& name : {std::string("noralune.cfg"), "noralune.cfg.tmp-" + dead, "noralune.cfg.broken-170.tmp-" + dead,
                                  "noralune.cfg.tmp-" + alive, std::string("noralune.cfg.tmp-x1"), "other.cfg.tmp-" + dead}) {
    ASSERT_TRUE(files_.write_file_atomic("user://" + name, "x").ok());
  }
  EXPECT_EQ(files_.remove_stale_temporaries("user://noralune.cfg"),
            (std::vector<std::string>{"noralune.cfg.broken-170.tmp-" + dead, "noralune.cfg.tmp-" + dead}));
  EXPECT_EQ(files_.list_dir("user://"), (std::vector<std::string>{"noralune.cfg", "noralune.cfg.tmp-" + alive,
                                                                 "noralune.cfg.tmp-x1", "other.cfg.tmp-" + dead}));
}

}  // namespace
}  // namespace eng
