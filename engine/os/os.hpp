#pragma once
// What the operating system and the build tell the game: launch arguments, environment, feature
// tags, project settings (content/project.json), locale, the executable's path, headless
// detection, clocks, and the two file roots. One instance per scene tree (SceneTree::os());
// tests build one from an OsConfig of their own.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.hpp"
#include "engine/io/files.hpp"

namespace eng {

struct OsConfig {
  std::vector<std::string> args;             // launch arguments, without the program name
  std::map<std::string, std::string> env;    // environment variables
  std::vector<std::string> features;         // feature tags
  std::string executable_path;
  std::string locale = "en_US";
  std::string content_root;                  // res://
  std::string user_root;                     // user://
  bool headless = true;
};

class Os {
 public:
  // An instance for tests and tools: no arguments, the process's environment, the build's
  // feature tags, roots as the running process would find them.
  Os();
  explicit Os(OsConfig config);
  static Os from_process(int argc, char** argv);

  const std::vector<std::string>& args() const { return config_.args; }
  // Arguments after "--", or all of them when there is no "--".
  const std::vector<std::string>& user_args() const { return user_args_; }
  bool has_user_arg(std::string_view arg) const;
  // The value of "--name=value" among the user arguments.
  std::optional<std::string> user_arg_value(std::string_view name) const;

  std::string get_environment(std::string_view name) const;
  bool has_environment(std::string_view name) const;
  void set_environment(std::string name, std::string value) { config_.env[std::move(name)] = std::move(value); }

  bool has_feature(std::string_view tag) const;
  const std::vector<std::string>& features() const { return config_.features; }
  void set_features(std::vector<std::string> tags) { config_.features = std::move(tags); }

  // The setting from content/project.json (read on first use), or fallback.
  Variant project_setting(std::string_view name, const Variant& fallback = Variant()) const;
  void set_project_setting(std::string_view name, Variant value);
  // The app's name: the project setting "application/name", else the executable's file name. The
  // window's title; in lower case, the name of the user data folder.
  std::string app_name() const;

  // "zh_HK", "pt_BR", "en_US": without encoding or modifier.
  const std::string& locale() const { return config_.locale; }
  void set_locale(std::string locale) { config_.locale = std::move(locale); }
  const std::string& executable_path() const { return config_.executable_path; }
  bool is_headless() const { return config_.headless; }
  void set_headless(bool headless) { config_.headless = headless; }

  // Seconds since the Unix epoch, with fractions.
  double unix_time() const;
  // Milliseconds since this Os was made, never going back.
  uint64_t ticks_msec() const;

  Files& files() { return files_; }
  const Files& files() const { return files_; }

  // The locale in the environment (LC_ALL, LC_MESSAGES, LANG), trimmed; "en_US" for C/POSIX.
  static std::string locale_from_environment(const std::map<std::string, std::string>& env);

 private:
  void load_project_settings() const;

  OsConfig config_;
  std::vector<std::string> user_args_;
  Files files_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  mutable std::optional<Dictionary> project_;
};

}  // namespace eng
