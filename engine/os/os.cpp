/*
 * Gathers what the process knows about its surroundings into an OsConfig and answers questions
 * from it. default_config runs the helpers in order of need: environment and executable path
 * first, then the content root, then the project's name found there, and last the user folder
 * named after it. from_process adds the command line before the constructor splits off the user
 * arguments. Project settings are loaded again on first use and then kept in project_.
 */
#include "engine/os/os.hpp"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/json.hpp"

// Declared outside eng so that it names the C library's variable and not a new one in the
// namespace.
extern char** environ;

namespace eng {

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> process_environment() {
  std::map<std::string, std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    size_t eq = entry.find('=');
    // Splits at the first '=', so "A=b=c" gives "A" the value "b=c". Entries without '=' are
    // skipped, and emplace keeps the first of two equal names.
    if (eq != std::string_view::npos) env.emplace(entry.substr(0, eq), entry.substr(eq + 1));
  }
  return env;
}

std::string executable_path() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  // An empty string means the path is unknown; find_content_root and app_name_of both have a
  // fallback for it.
  return ec ? std::string() : p.string();
}

std::vector<std::string> build_features() {
  std::vector<std::string> tags;
#if defined(__ANDROID__)
  tags.emplace_back("mobile");
#else
  tags.emplace_back("pc");
#endif
#ifdef NORALUNE_FEATURE_TAGS
  // Extra tags chosen when the build was configured (CMake NORALUNE_FEATURE_TAGS).
  std::string_view extra = NORALUNE_FEATURE_TAGS;
  // Empty pieces are dropped, so "a;;b" adds just a and b. Without a further ';' the whole rest is
  // the last tag and the loop ends.
  while (!extra.empty()) {
    size_t sep = extra.find(';');
    std::string_view tag = extra.substr(0, sep);
    if (!tag.empty()) tags.emplace_back(tag);
    extra = sep == std::string_view::npos ? std::string_view() : extra.substr(sep + 1);
  }
#endif
  return tags;
}

// Unset and empty variables look alike here, so an empty one also leads callers to their fallback.
std::string lookup(const std::map<std::string, std::string>& env, const char* name) {
  auto it = env.find(name);
  return it == env.end() ? std::string() : it->second;
}

// The packaged content tree: $NORALUNE_CONTENT, else content/ beside the executable.
std::string find_content_root(const std::map<std::string, std::string>& env, const std::string& exe) {
  std::string from_env = lookup(env, "NORALUNE_CONTENT");
  if (!from_env.empty()) return from_env;
  if (!exe.empty()) return (fs::path(exe).parent_path() / "content").string();
  // Relative, so it depends on the working directory; reached only when the executable's path is
  // unknown.
  return "content";
}

// The settings in res://project.json; empty (with a log line) when the file is unreadable.
Dictionary read_project_settings(const Files& files) {
  const char* path = "res://project.json";
  // A missing file is an ordinary case and gives empty settings without a log line.
  if (!files.file_exists(path)) return {};
  auto text = files.read_file(path);
  if (!text) {
    log_warning("project settings: " + text.error());
    return {};
  }
  auto parsed = parse_json(*text);
  if (!parsed || !parsed->is_dictionary()) {
    log_warning("project settings: " + (parsed ? std::string("not a JSON object") : parsed.error()));
    return {};
  }
  return parsed->as_dictionary();
}

// The project's "application/name", else the executable's file name, else "app".
std::string app_name_of(const Dictionary& project, const std::string& exe) {
  std::string name = project.get(Variant("application/name")).as_string();
  if (!name.empty()) return name;
  // Empty settings stay quiet here, as the file was absent, held nothing or has already been
  // logged.
  if (!project.empty()) log_warning("project settings: no application/name, using the executable's name");
  name = fs::path(exe).filename().string();
  return name.empty() ? std::string("app") : name;
}

// The app's name as a single folder name: lower case letters, digits, '-' and '_' (anything else
// becomes '_'), so no name can reach outside the data folder.
std::string folder_name(const std::string& app_name) {
  std::string out;
  for (char ch : app_name) {
    // The cast to unsigned char matters: tolower and isalnum are undefined for negative char
    // values other than EOF.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // "My Game!" becomes "my_game_". Changing this mapping, or the project's name, makes the app
    // look for its user data in another folder.
    out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
  }
  return out;
}

// The user data folder: $XDG_DATA_HOME/<app>, else ~/.local/share/<app>.
std::string find_user_root(const std::map<std::string, std::string>& env, const std::string& folder) {
  std::string xdg = lookup(env, "XDG_DATA_HOME");
  if (!xdg.empty()) return (fs::path(xdg) / folder).string();
  std::string home = lookup(env, "HOME");
  std::error_code ec;
  // Without HOME the folder goes under the working directory; the error code overload keeps a
  // failure there from throwing.
  fs::path base = home.empty() ? fs::current_path(ec) : fs::path(home);
  return (base / ".local" / "share" / folder).string();
}

OsConfig default_config() {
  OsConfig c;
  c.env = process_environment();
  c.features = build_features();
  c.executable_path = executable_path();
  c.locale = Os::locale_from_environment(c.env);
  c.content_root = find_content_root(c.env, c.executable_path);
  // This temporary Files has no user root yet, because that root depends on the name read here.
  const Dictionary project = read_project_settings(Files(c.content_root, {}));
  c.user_root = find_user_root(c.env, folder_name(app_name_of(project, c.executable_path)));
  // An Os built without a command line is headless; from_process replaces this with the result of
  // its flag check.
  c.headless = true;
  return c;
}

}  // namespace

Os::Os() : Os(default_config()) {}

// files_ reads from config_, since the parameter has been moved from by then, so config_ must be
// declared before files_ in the class.
Os::Os(OsConfig config) : config_(std::move(config)), files_(config_.content_root, config_.user_root) {
  auto dashes = std::find(config_.args.begin(), config_.args.end(), "--");
  if (dashes == config_.args.end()) {
    // Without "--" each argument counts as a user argument. With it, "--headless -- level=3"
    // leaves only "level=3".
    user_args_ = config_.args;
  } else {
    user_args_.assign(dashes + 1, config_.args.end());
  }
}

Os Os::from_process(int argc, char** argv) {
  OsConfig c = default_config();
  // Starts at 1 because argv[0] is the program's own name.
  for (int i = 1; i < argc; ++i) c.args.emplace_back(argv[i]);
  // Searches the whole list, so the flag also counts when it comes after "--".
  c.headless = std::find(c.args.begin(), c.args.end(), "--headless") != c.args.end();
  return Os(std::move(c));
}

bool Os::has_user_arg(std::string_view arg) const {
  return std::find(user_args_.begin(), user_args_.end(), arg) != user_args_.end();
}

std::optional<std::string> Os::user_arg_value(std::string_view name) const {
  std::string prefix = std::string(name) + "=";
  for (const std::string& a : user_args_) {
    // With the name "level", "level=3" gives "3" and "level=" gives an empty string, while a bare
    // "level" does not match. The first match wins.
    if (a.compare(0, prefix.size(), prefix) == 0) return a.substr(prefix.size());
  }
  return std::nullopt;
}

std::string Os::get_environment(std::string_view name) const {
  auto it = config_.env.find(std::string(name));
  return it == config_.env.end() ? std::string() : it->second;
}

// Tells a variable set to nothing from an unset one, which get_environment cannot.
bool Os::has_environment(std::string_view name) const { return config_.env.count(std::string(name)) > 0; }

bool Os::has_feature(std::string_view tag) const {
  return std::find(config_.features.begin(), config_.features.end(), tag) != config_.features.end();
}

// Fills the cache even from const getters. A failed read stores an empty dictionary, so the file
// is not tried again on each call.
void Os::load_project_settings() const { project_ = read_project_settings(files_); }

std::string Os::app_name() const {
  if (!project_) load_project_settings();
  return app_name_of(*project_, config_.executable_path);
}

Variant Os::project_setting(std::string_view name, const Variant& fallback) const {
  if (!project_) load_project_settings();
  return project_->get(Variant(name), fallback);
}

// Loading first keeps the file's other settings and stops a later load from overwriting this
// value. The change stays in memory, and a new application/name does not move the user folder,
// which was fixed at construction.
void Os::set_project_setting(std::string_view name, Variant value) {
  if (!project_) load_project_settings();
  project_->set(Variant(name), std::move(value));
}

double Os::unix_time() const {
  using namespace std::chrono;
  // Follows the system clock, which can be set back or forward; use ticks_msec to measure elapsed
  // time.
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

uint64_t Os::ticks_msec() const {
  using namespace std::chrono;
  // The steady clock never runs backwards, so differences between two calls are never negative.
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now() - start_).count());
}

std::string Os::locale_from_environment(const std::map<std::string, std::string>& env) {
  std::string value;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    value = lookup(env, name);
    // The first variable that is not empty decides alone: LC_ALL=C gives en_US even when LANG is
    // de_DE.
    if (!value.empty()) break;
  }
  // Cuts off the encoding and the modifier: "de_DE.UTF-8" becomes "de_DE", and "sr_RS@latin"
  // becomes "sr_RS". This comes before the test for "C" so that "C.UTF-8" is caught too.
  value = value.substr(0, value.find_first_of(".@"));
  if (value.empty() || value == "C" || value == "POSIX") return "en_US";
  return value;
}

Os& SceneTree::os() { return service<Os>(); }

}  // namespace eng
