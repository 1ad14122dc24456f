/*
 * Checks what the program learns from its surroundings: arguments, locale variables, the project
 * settings file, the executable path and the clocks. Most tests pass a configuration in and so do
 * not depend on the machine. Those that build a default Os instead rely on the environment the
 * test run sets up.
 */
#include "engine/os/os.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace eng {
namespace {

TEST(Os, UserArgumentsAreThoseAfterTheDoubleDashOrAll) {
  // Once "--" is present, arguments before it are hidden from the user queries, as the lookup of
  // --headless shows.
  Os with_dashes(OsConfig{.args = {"--headless", "--frames=3", "--", "--qa", "--stage=4-2"}});
  EXPECT_EQ(with_dashes.user_args(), (std::vector<std::string>{"--qa", "--stage=4-2"}));
  EXPECT_TRUE(with_dashes.has_user_arg("--qa"));
  EXPECT_FALSE(with_dashes.has_user_arg("--headless"));
  EXPECT_EQ(with_dashes.user_arg_value("--stage"), "4-2");
  EXPECT_EQ(with_dashes.user_arg_value("--region"), std::nullopt);

  Os without(OsConfig{.args = {"--qa", "--headless"}});
  EXPECT_EQ(without.user_args(), without.args());
}

TEST(Os, LocaleComesFromTheEnvironmentWithoutEncoding) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    Env env;
    const char* locale;
  };
  // LC_ALL wins over LANG, and the text is cut at the encoding: pt_PT.UTF-8@euro becomes pt_PT.
  // "C" names no language, so it falls back to en_US just as an empty environment does.
  const Case cases[] = {
      {{{"LANG", "zh_HK.UTF-8"}}, "zh_HK"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "pt_PT.UTF-8@euro"}}, "pt_PT"},
      {{{"LC_MESSAGES", "zh_Hant_SG"}}, "zh_Hant_SG"},
      {{{"LANG", "C.UTF-8"}}, "en_US"},
      {{}, "en_US"},
  };
  for (const Case& c : cases) EXPECT_EQ(Os::locale_from_environment(c.env), c.locale);
}

TEST(Os, ProjectSettingsAndFeatureTags) {
  // The process id keeps test runs at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("noralune-os-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the file is complete before Os
  // reads it. The slashes belong to one flat key, not to nested objects.
  std::ofstream(dir / "project.json") << R"({"noralune/content/allow_external_override": false})";
  Os os(OsConfig{.features = {"pc", "no_override"}, .content_root = dir.string()});
  // The default is the opposite of the stored value, so a setting that was not read would show.
  EXPECT_EQ(os.project_setting("noralune/content/allow_external_override", true), Variant(false));
  EXPECT_EQ(os.project_setting("missing", 3), Variant(3));
  EXPECT_TRUE(os.has_feature("no_override"));
  EXPECT_FALSE(os.has_feature("mobile"));
  std::filesystem::remove_all(dir);

  // A broken settings file only costs the settings.
  Os broken(OsConfig{.content_root = "/nonexistent"});
  EXPECT_EQ(broken.project_setting("anything", "fallback"), Variant("fallback"));
}

TEST(Os, AppNameComesFromTheProjectElseTheExecutable) {
  auto dir = std::filesystem::temp_directory_path() / ("noralune-os-name-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "project.json") << R"({"application/name": "Lantern Tide"})";
  // Both sources are given here, and the project's name wins over the executable's.
  EXPECT_EQ(Os(OsConfig{.executable_path = "/opt/tide/tide", .content_root = dir.string()}).app_name(), "Lantern Tide");
  std::filesystem::remove_all(dir);
  // With no project file to read, the name is the last part of the executable path.
  EXPECT_EQ(Os(OsConfig{.executable_path = "/opt/tide/tide", .content_root = "/nonexistent"}).app_name(), "tide");
}

TEST(Os, PackagedAppNameNamesTheUserDataFolder) {
  Os os;  // as the tests run: NORALUNE_CONTENT is the repository's content tree
  EXPECT_EQ(os.app_name(), "Noralune");
  auto saved = os.files().globalize("user://settings.cfg");
  ASSERT_TRUE(saved);
  // The folder name is the app name in lower case.
  EXPECT_EQ(saved->parent_path().filename(), "noralune");
}

TEST(Os, ClocksMoveForward) {
  Os os(OsConfig{});
  // A clock counting from start-up would be far below this number of seconds.
  EXPECT_GT(os.unix_time(), 1.7e9);
  uint64_t a = os.ticks_msec();
  // Two readings may fall within the same millisecond, so equal values are accepted.
  EXPECT_LE(a, os.ticks_msec());
}

TEST(Os, PackagedContentRootHoldsTheProjectSettings) {
  Os os;  // as the tests run: NORALUNE_CONTENT points at the repository's content tree
  EXPECT_EQ(os.project_setting("application/main_scene"), Variant("scenes/app"));
}

}  // namespace
}  // namespace eng
