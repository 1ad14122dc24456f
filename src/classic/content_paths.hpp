#pragma once
// The content override: a file placed outside the package under the same content key replaces
// the packaged stage layout or stage image, so a layout or picture can be tried on an installed
// game. Outside files are looked for beside the executable, beside a macOS application bundle
// holding it, and in the user data folder; the packaged file comes last. An outside file that
// cannot be used is reported and the packaged copy serves instead.
//
// One instance per scene tree (tree.service<ContentPaths>()), holding the two tables that live
// as long as the game: where each key was last served from, and the textures loaded so far.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.hpp"

namespace eng {
class SceneTree;
class Os;
class Files;
class Node;
class Texture;
}  // namespace eng

namespace noralune {

class ContentPaths {
 public:
  // Receives the parsed JSON object; returns what to use, or an empty dictionary to refuse it.
  using Validator = std::function<eng::Dictionary(const eng::Dictionary&)>;

  static constexpr const char* ROOT = "res://";
  // A JSON document larger than this is refused before it is parsed.
  static constexpr size_t MAX_DOCUMENT_BYTES = 8u << 20;
  static constexpr const char* OVERRIDE_SETTING = "noralune/content/allow_external_override";

  explicit ContentPaths(eng::SceneTree& tree);
  explicit ContentPaths(eng::Os& os) : os_(os) {}

  // False inside the development editor, with the build tag "no_override", or when the project
  // setting is false; read again on every call.
  bool overrides_allowed() const;

  // The normalised relative path naming a piece of content ("stages/1-1_layout.json",
  // "assets/art/candy.png"), or empty for an absolute path, one with a colon, a backslash, a NUL
  // byte or a ".." component.
  static std::string key(std::string_view path);
  // Where the key lives in the package ("res://data/stages/1-1_layout.json"), or empty.
  static std::string packaged(std::string_view path);
  // The relative path under which a key is looked for outside the package.
  static std::string external_name(std::string_view key);
  // The folders outside the package that may hold overrides.
  static std::vector<std::string> executable_roots(std::string_view executable_path);
  std::vector<std::string> executable_roots() const;

  std::vector<std::string> candidates(std::string_view path) const;
  bool exists(std::string_view concrete_path) const;
  // The first candidate that exists, else the packaged path. An outside file whose real path
  // (every symbolic link followed) leaves the folder it was looked for in is refused, and the
  // packaged path is the answer then.
  std::string resolve(std::string_view path) const;
  // Remembers which file served a path, logging "[CONTENT] key -> file" for stage layouts and
  // for anything served from outside the package, once per change of source.
  void record(std::string_view path, std::string_view served);
  std::string source(std::string_view path) const;

  // The JSON object of the path (through the validator), trying the resolved file and then the
  // packaged one; empty when neither serves.
  eng::Dictionary read_dictionary(std::string_view path, const Validator& validator = nullptr);

  // The texture of an image path through the override: the resolved file, else the packaged
  // one; nullptr when neither serves (not cached then, so a later call tries again).
  std::shared_ptr<eng::Texture> load_texture(std::string_view path, bool mipmaps = false);
  // With "--content-debug": a label at the top of the view naming the file that served `path`.
  void install_debug_overlay(eng::Node& parent, std::string_view path) const;

  // The package alone, without the override (layout profiles, skeletons).
  const eng::Files& files() const;

  // Whether a path is read as it stands (user data folder or absolute), without the override.
  bool is_literal(std::string_view path) const;

 private:
  struct Candidate {
    std::string path;
    std::string root;  // the folder outside the package it lies in; empty for the packaged file
  };
  std::vector<Candidate> sources(std::string_view path) const;
  bool inside_root(const Candidate& c) const;

  eng::Os& os_;
  std::map<std::string, std::string, std::less<>> loaded_;
  std::map<std::pair<std::string, bool>, std::shared_ptr<eng::Texture>> texture_cache_;
  mutable std::set<std::string, std::less<>> refused_links_;  // reported once each
};

}  // namespace noralune
