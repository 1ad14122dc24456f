#include "engine/io/config_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/files.hpp"

namespace eng {
namespace {

// Every value type the notation knows, as the writer lays it out.
constexpr const char* EVERY_TYPE =
    "top=\"outside any section\"\n"
    "\n"
    "[profile]\n"
    "\n"
    "completed={\"1-1\": 1200, \"2-3\": 0}\n"
    "runs=[{\"chapter\": 0, \"stage\": 1, \"score\": 40, \"date\": 1767139200.5, \"damage\": [{\"pos\": Vector2(12.5, 224.0), \"fall\": false}]}]\n"
    "learned_hints={}\n"
    "candy_bank=-3\n"
    "empty_list=[]\n"
    "nothing=null\n"
    "\n"
    "[settings]\n"
    "\n"
    "language=\"tr\"\n"
    "music=0.65\n"
    "sound=1.0\n"
    "touch=true\n"
    "hints=false\n"
    "big=1e+300\n"
    "odd=-inf\n"
    "text=\"quote \\\" back \\\\ tab \\t line \\n ü 日本\"\n"
    "\"spaced key\"=1\n"
    "\n"
    "[tagged]\n"
    "\n"
    "v2=Vector2(-1.5, 0.1)\n"
    "v3=Vector3(1.0, 2.0, 3.0)\n"
    "r=Rect2(0.0, 8.0, 480.0, 270.0)\n"
    "c=Color(1.0, 0.9137255, 0.93333334, 0.5)\n"
    "t=Transform3D(2.0, 0.0, 0.0, 0.0, 2.0, 0.0, 0.0, 0.0, 2.0, 0.1, -0.75, 1.5)\n"
    "keys={1: \"int key\", Vector2(1.0, 2.0): [true]}\n";

TEST(ConfigFile, EveryValueTypeRoundTripsByteForByte) {
  ConfigFile cfg;
  auto problems = cfg.parse(EVERY_TYPE);
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(cfg.to_text(), EVERY_TYPE);

  EXPECT_EQ(cfg.get_sections(), (std::vector<std::string>{"", "profile", "settings", "tagged"}));
  EXPECT_EQ(cfg.get_value("profile", "candy_bank"), Variant(-3));
  EXPECT_EQ(cfg.get_value("settings", "music"), Variant(0.65));
  EXPECT_EQ(cfg.get_value("settings", "text").as_string(), "quote \" back \\ tab \t line \n ü 日本");
  EXPECT_EQ(cfg.get_value("tagged", "r"), Variant(Rect2(0, 8, 480, 270)));
  Variant tv = cfg.get_value("tagged", "t");
  Transform3D t = *tv.get_if<Transform3D>();
  EXPECT_EQ(t.origin, (Vec3{0.1f, -0.75f, 1.5f}));
  EXPECT_EQ(t.basis.y, (Vec3{0, 2, 0}));
  Array runs = cfg.get_value("profile", "runs").as_array();
  Variant damage = runs[0].as_dictionary().get("damage").as_array()[0].as_dictionary().get("pos");
  EXPECT_EQ(damage, Variant(Vec2{12.5f, 224}));
  EXPECT_EQ(cfg.get_value("tagged", "keys").as_dictionary().get(1), Variant("int key"));
}

TEST(ConfigFile, BrokenLinesAreReportedAndSkippedWhileGoodKeysStay) {
  ConfigFile cfg;
  auto problems = cfg.parse(
      "[settings]\n"
      "language=\"en\"\n"
      "music=0.5 0.6\n"
      "this line has no equals\n"
      "sound=[1, 2\n"
      "touch=Vector2(1.0)\n"
      "vibration=\"unterminated\n"
      "[broken\n"
      "; a comment\n"
      "hints=true\n"
      "deep=" + std::string(500, '[') + std::string(500, ']') + "\n"
      "\n"
      "[profile]\r\n"
      "candy_bank=12\r\n");
  EXPECT_EQ(problems.size(), 7u);
  EXPECT_EQ(problems[0].rfind("line 3: key 'music'", 0), 0u) << problems[0];
  EXPECT_EQ(cfg.get_value("settings", "language"), Variant("en"));
  EXPECT_EQ(cfg.get_value("settings", "hints"), Variant(true));
  EXPECT_EQ(cfg.get_value("profile", "candy_bank"), Variant(12));
  EXPECT_FALSE(cfg.has_section_key("settings", "music"));
  EXPECT_FALSE(cfg.has_section_key("settings", "deep"));
}

TEST(ConfigFile, SavesAtomicallyAndLoadReportsAMissingFile) {
  auto dir = std::filesystem::temp_directory_path() / ("noralune-cfg-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Files files("", dir);
  ConfigFile cfg;
  EXPECT_FALSE(cfg.load(files, "user://noralune.cfg").ok());
  cfg.set_value("profile", "candy_bank", 5);
  cfg.set_value("settings", "language", "tr");
  ASSERT_TRUE(cfg.save(files, "user://noralune.cfg").ok());
  ConfigFile back;
  ASSERT_TRUE(back.load(files, "user://noralune.cfg").ok());
  EXPECT_EQ(back.to_text(), "[profile]\n\ncandy_bank=5\n\n[settings]\n\nlanguage=\"tr\"\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng
