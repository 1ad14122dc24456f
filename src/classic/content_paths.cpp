/*
 * Finds the file that serves a piece of content, letting a copy outside the package stand in for
 * the packaged one. A requested path is reduced to a key, the key is expanded into an ordered list
 * of places, and the first file found there is chosen unless its real location is outside its
 * folder. The loaders for JSON objects and textures read the chosen file and turn to the packaged
 * copy when it proves unusable. What finally served is noted in a table that the debug label
 * reads, so the label should be built after the load it reports.
 */
#include "src/classic/content_paths.hpp"

#include <filesystem>

#include "engine/canvas/canvas_layer.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/image.hpp"
#include "engine/io/json.hpp"
#include "engine/os/os.hpp"
#include "engine/ui/label.hpp"
#include "src/app/prefs.hpp"

namespace noralune {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view STAGES = "stages/";
constexpr std::string_view DATA_STAGES = "data/stages/";
constexpr std::string_view GAME_ASSETS = "game_assets/";
constexpr std::string_view USER = "user://";

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Compares whole components, so "a/../b" is caught while "a/..b" passes. The loop runs while start
// equals the size too, where substr still accepts the position and gives an empty last component.
bool has_dot_dot_component(std::string_view path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (path.substr(start, slash - start) == "..") return true;
    start = slash + 1;
  }
  return false;
}

void warn_rejected(std::string_view path, std::string_view reason) {
  eng::print_line("[CONTENT] Rejected " + std::string(path) + ": " + std::string(reason) + "; falling back to packaged content");
}

}  // namespace

ContentPaths::ContentPaths(eng::SceneTree& tree) : os_(tree.os()) {}

bool ContentPaths::overrides_allowed() const {
  if (os_.has_feature("editor") || os_.has_feature("no_override")) return false;
  return os_.project_setting(OVERRIDE_SETTING, true).to_bool(true);
}

std::string ContentPaths::key(std::string_view path) {
  if (starts_with(path, ROOT)) path.remove_prefix(std::string_view(ROOT).size());
  std::string k(path);
  // Drops the five characters of "data/", so "data/stages/x.json" and "stages/x.json" share one
  // key. packaged() puts the prefix back; the two must change together.
  if (starts_with(k, DATA_STAGES)) k.erase(0, 5);
  if (k.empty() || k.front() == '/' || k.find(':') != std::string::npos || k.find('\\') != std::string::npos ||
      k.find('\0') != std::string::npos || has_dot_dot_component(k)) {
    return {};
  }
  return k;
}

std::string ContentPaths::packaged(std::string_view path) {
  std::string k = key(path);
  if (k.empty()) return {};
  return std::string(ROOT) + (starts_with(k, STAGES) ? "data/" + k : k);
}

// Only the game_assets keys move: "game_assets/a.png" is looked for as "assets/game_assets/a.png",
// while "stages/x.json" keeps its name.
std::string ContentPaths::external_name(std::string_view k) {
  return starts_with(k, GAME_ASSETS) ? "assets/" + std::string(k) : std::string(k);
}

// For "/Applications/Game.app/Contents/MacOS/game" the roots are
// "/Applications/Game.app/Contents/MacOS" and then "/Applications". Without an enclosing ".app"
// folder only the executable's own folder is listed.
std::vector<std::string> ContentPaths::executable_roots(std::string_view executable_path) {
  std::vector<std::string> roots;
  fs::path folder = fs::path(std::string(executable_path)).parent_path();
  roots.push_back(folder.string());
  // Walk up to the nearest ".app" folder: the folder holding it is a root too.
  for (fs::path f = folder;; f = f.parent_path()) {
    std::string name = f.filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".app") == 0) {
      std::string holder = f.parent_path().string();
      if (holder != roots.front()) roots.push_back(holder);
      break;
    }
    // The walk must stop where parent_path() no longer changes anything: at a filesystem root, or
    // at the empty path a relative path ends in.
    if (f.empty() || f == "/" || f == f.parent_path()) break;
  }
  return roots;
}

std::vector<std::string> ContentPaths::executable_roots() const { return executable_roots(os_.executable_path()); }

// The order is the priority: the executable's folder, the folder holding the bundle, the user
// folder, then the package. An unusable key gives no candidates, and with overrides off the
// packaged file is the only one.
std::vector<ContentPaths::Candidate> ContentPaths::sources(std::string_view path) const {
  std::string k = key(path);
  if (k.empty()) return {};
  std::vector<Candidate> out;
  if (overrides_allowed()) {
    std::string name = external_name(k);
    for (const std::string& root : executable_roots()) out.push_back({(fs::path(root) / name).string(), root});
    out.push_back({std::string(USER) + name, std::string(USER)});
  }
  out.push_back({packaged(path), ""});
  return out;
}

std::vector<std::string> ContentPaths::candidates(std::string_view path) const {
  std::vector<std::string> out;
  for (Candidate& c : sources(path)) out.push_back(std::move(c.path));
  return out;
}

bool ContentPaths::exists(std::string_view concrete_path) const { return os_.files().file_exists(concrete_path); }

// Both paths are made real before they are compared, and the comparison goes by component. Under
// the root "/games", "/games/stages/a.json" becomes "stages/a.json" and is accepted;
// "/games2/a.json" becomes "../games2/a.json" and is refused, although the text begins alike. A
// filesystem error while either path is resolved counts as outside.
bool ContentPaths::inside_root(const Candidate& c) const {
  const eng::Files& files = os_.files();
  std::error_code ec;
  const fs::path root = c.root == USER ? files.user_root() : c.root.empty() ? fs::current_path(ec) : fs::path(c.root);
  const auto file = files.globalize(c.path);
  if (!file) return false;
  const fs::path real_root = fs::weakly_canonical(fs::absolute(root, ec), ec);
  if (ec) return false;
  const fs::path real = fs::canonical(*file, ec);
  if (ec) return false;
  const fs::path inside = real.lexically_relative(real_root);
  return !inside.empty() && *inside.begin() != "..";
}

// The packaged path is returned without a check that the file is there, so callers test exists()
// before reading. It is empty when the path has no valid key.
std::string ContentPaths::resolve(std::string_view path) const {
  for (const Candidate& c : sources(path)) {
    if (!exists(c.path)) continue;
    if (c.root.empty() || inside_root(c)) return c.path;
    // Like any outside file that cannot be used, it sends the request to the packaged copy.
    if (refused_links_.insert(c.path).second) {
      warn_rejected(c.path, "its real path leaves " + (c.root == USER ? std::string("the user data folder") : c.root));
    }
    // A refused file ends the search: outside folders later in the list are not tried.
    break;
  }
  return packaged(path);
}

void ContentPaths::record(std::string_view path, std::string_view served) {
  std::string k = key(path);
  auto it = loaded_.find(k);
  // Serving the same file again is silent; only a new key or a changed source goes on to the log
  // test below.
  if (it != loaded_.end() && it->second == served) return;
  loaded_[k] = std::string(served);
  if (starts_with(k, STAGES) || !starts_with(served, ROOT)) {
    eng::print_line("[CONTENT] " + k + " -> " + std::string(served));
  }
}

// A path that has not been recorded yet is answered with its packaged location, which is a
// prediction and not proof of a load.
std::string ContentPaths::source(std::string_view path) const {
  auto it = loaded_.find(key(path));
  return it != loaded_.end() ? it->second : packaged(path);
}

const eng::Files& ContentPaths::files() const { return os_.files(); }

std::shared_ptr<eng::Texture> ContentPaths::load_texture(std::string_view path, bool mipmaps) {
  std::string chosen = resolve(path);
  std::string fallback = packaged(path);
  // The cache is looked up by the chosen path, not by the file that served. When a broken outside
  // image led to the packaged one, later calls find that texture here and do not decode or report
  // the bad file again. The mipmap flag is part of the key because the two variants are different
  // textures.
  auto cached = texture_cache_.find({chosen, mipmaps});
  if (cached != texture_cache_.end()) return cached->second;
  std::vector<std::string> attempts{chosen};
  if (fallback != chosen) attempts.push_back(fallback);
  for (const std::string& attempt : attempts) {
    if (attempt.empty() || !exists(attempt)) continue;
    // Stage pictures are only drawn (and measured, which the texture keeps): the driver's copy is
    // the one kept, and until the upload only the file's bytes are.
    auto loaded = eng::Texture::load_decoded_on_upload(os_.files(), attempt, {.mipmaps = mipmaps, .keep_pixels = false});
    if (loaded && (*loaded)->width() > 0) {
      std::shared_ptr<eng::Texture> texture = std::move(loaded).value();
      texture_cache_[{chosen, mipmaps}] = texture;
      record(path, attempt);
      return texture;
    }
    if (!starts_with(attempt, ROOT)) {
      eng::print_line("[CONTENT] Invalid image " + attempt + "; falling back to packaged content");
    } else {
      eng::log_warning(loaded ? "image " + attempt + " is empty" : loaded.error());
    }
  }
  return nullptr;
}

void ContentPaths::install_debug_overlay(eng::Node& parent, std::string_view path) const {
  if (!os_.has_user_arg("--content-debug")) return;
  auto* layer = parent.add_child(std::make_unique<eng::CanvasLayer>("ContentDebug", 100));
  // The text is fixed when the label is made; a later change of source does not update it.
  auto* label = layer->create_child<eng::Label>("ContentSource", "CONTENT: " + source(path));
  label->mouse_filter = eng::MouseFilter::Ignore;
  label->set_position({6, 80});
  if (Prefs* prefs = Prefs::instance()) label->add_theme_font_override("font", prefs->font);
  label->add_theme_font_size_override("font_size", 9);
  label->add_theme_color_override("font_color", eng::Color(1, 1, 1, 1));
  label->add_theme_color_override("font_shadow_color", eng::Color(0, 0, 0, 1));
  label->add_theme_constant_override("shadow_offset_x", 1);
  label->add_theme_constant_override("shadow_offset_y", 1);
}

bool ContentPaths::is_literal(std::string_view path) const {
  if (starts_with(path, ROOT)) return false;
  return starts_with(path, USER) || fs::path(std::string(path)).is_absolute();
}

eng::Dictionary ContentPaths::read_dictionary(std::string_view path, const Validator& validator) {
  std::vector<std::string> attempts;
  // A literal path has a single attempt, with no packaged copy behind it.
  if (is_literal(path)) {
    attempts.emplace_back(path);
  } else {
    attempts.push_back(resolve(path));
    std::string fallback = packaged(path);
    if (fallback != attempts.front()) attempts.push_back(fallback);
  }
  for (const std::string& attempt : attempts) {
    if (attempt.empty() || !exists(attempt)) continue;
    auto text = os_.files().read_file(attempt, MAX_DOCUMENT_BYTES);
    if (!text) {
      warn_rejected(attempt, text.error());
      continue;
    }
    auto parsed = eng::parse_json(*text);
    if (!parsed) {
      warn_rejected(attempt, parsed.error());
      continue;
    }
    eng::Dictionary result;
    // A document that is not an object leaves the result empty, so it meets the same refusal as
    // one the validator turned down. An empty object "{}" is refused as well, since empty is the
    // sign of failure for callers.
    if (parsed->is_dictionary()) result = validator ? validator(parsed->as_dictionary()) : parsed->as_dictionary();
    if (result.empty()) {
      warn_rejected(attempt, "unsupported format_version or invalid layout structure");
      continue;
    }
    // Recorded only after validation, so the table never names a document that was read and then
    // refused.
    record(path, attempt);
    return result;
  }
  return {};
}

}  // namespace noralune
