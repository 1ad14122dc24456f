#pragma once
// Layout documents: the authored description of one stage, a JSON object per stage id in
// data/stages/<stage id>_layout.json (replaceable through the content override). This library
// reads, migrates (version 0 to 1) and validates them, and flattens a document into the flat
// layout that the layout stage runtime plays. Every failure gives an empty dictionary.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/variant.hpp"

namespace noralune {

class ContentPaths;

class LayoutFormat {
 public:
  LayoutFormat() = delete;

  static constexpr int CURRENT_VERSION = 1;
  static constexpr const char* SKELETON_PATH = "res://data/layout_profiles/gumdrop_city_v1.json";
  static constexpr const char* MODULES[] = {"gumdrop_city", "clockwork_roofs", "sorbet_peaks", "world6_cocoa",
                                            "world7_lagoon", "world8_caramel", "world9_palace"};

  // 1 to 48 ASCII letters, digits, '_' or '-', starting with a letter or digit.
  static bool valid_id(std::string_view id);
  // The migrated, validated document at path (a packaged path, a "stages/" content key, a user
  // data path or an absolute path), or empty.
  static eng::Dictionary read_document(ContentPaths& paths, std::string_view path);
  static bool valid_document(const eng::Dictionary& d);
  // Every named key holds a finite number.
  static bool number_fields(const eng::Dictionary& d, std::initializer_list<const char*> names);
  // A deep copy brought to CURRENT_VERSION, or empty.
  static eng::Dictionary migrate(const eng::Dictionary& source, ContentPaths& paths);
  // A version-1 document built on the migration skeleton from a version-0 file, or empty.
  static eng::Dictionary upgrade_v0(const eng::Dictionary& old, ContentPaths& paths);
  static eng::Dictionary flatten(const eng::Dictionary& d);

  // The stage id a path promises: its file name without "_layout.json" for files of the stage
  // folder and "stages/" keys; empty for other paths.
  static std::string expected_stage_id(std::string_view path);
};

}  // namespace noralune
